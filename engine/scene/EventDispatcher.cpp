/*
 * Keeps one list of listeners and hands each event to them in turn until it is stopped or, for a
 * touch, swallowed. Both ways of registering set the listener's own fields and end in addListener;
 * every removal goes through markRemoved, which flags a listener at once and leaves letting it go
 * to the list. dispatchEvent reuses the order built by buildOrder until isOrderStale reports a
 * change, and asks accepts before each delivery, so a flag changed by one callback already counts
 * for the next listener. Touches take a separate path through dispatchTouch, because a listener
 * must claim a touch to hear the rest of it.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Guard.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool EventDispatcher::ListenerTraits::isRemoved(const Retained<EventListener>& listener) {
    return listener->_removed;
}

// The holder lets the listener go once this is done.
void EventDispatcher::ListenerTraits::dispose(Retained<EventListener>& listener) {
    // A listener keeps `_registered` from its removal until this point, so canRegister refuses to
    // add it again in between.
    listener->_registered = false;
    listener->_node = nullptr;
    // A touch claimed before the removal would otherwise still count as claimed once the listener
    // is registered again.
    if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get())) {
        touchListener->_claimed.clear();
    }
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// The caller must have set `_node`, `_fixedPriority` and `_paused` already: `_node` decides here
// whether the listener also goes into `_byNode`. The growing `_sequence` settles ties between
// equal fixed priorities, so of two listeners at priority 1 with sequences 4 and 7, number 4 is
// asked first.
void EventDispatcher::addListener(EventListener* listener) {
    listener->_registered = true;
    listener->_removed = false;
    listener->_sequence = _nextSequence++;
    _orderStale = true;
    if (listener->_node != nullptr) {
        _byNode[listener->_node].push_back(listener);
    }
    _listeners.add(Retained<EventListener>(listener));
}

void EventDispatcher::markRemoved(EventListener* listener) {
    // A second removal of the same listener must not be counted again by noteRemoved below.
    if (listener->_removed) {
        return;
    }
    listener->_removed = true;
    _orderStale = true;
    if (listener->_node != nullptr) {
        auto found = _byNode.find(listener->_node);
        if (found != _byNode.end()) {
            auto& mine = found->second;
            mine.erase(std::remove(mine.begin(), mine.end(), listener), mine.end());
            if (mine.empty()) {
                _byNode.erase(found);
            }
        }
    }
    // Comes last: with no walk in progress the list may let the listener go here, so nothing may
    // touch it afterwards.
    _listeners.noteRemoved();
}

// The node, priority and sequence live in the listener itself, so it can hold one registration at
// a time.
bool EventDispatcher::canRegister(const char* where, const EventListener* listener) {
    if (listener == nullptr) {
        return refuse(where, "no listener given; create one first");
    }
    if (listener->_registered) {
        return refuse(where,
                      "the listener is registered already; remove it first, or make "
                      "another");
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    const char* where = "EventDispatcher::addEventListenerWithSceneGraphPriority";
    if (!canRegister(where, listener)) {
        return;
    }
    if (node == nullptr) {
        refuse(where,
               "no node given; use addEventListenerWithFixedPriority for a listener "
               "without one");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener added before its node enters the scene starts paused; Node::onEnter resumes it
    // through resumeEventListenersForTarget.
    listener->_paused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    const char* where = "EventDispatcher::addEventListenerWithFixedPriority";
    if (!canRegister(where, listener)) {
        return;
    }
    if (priority == 0) {
        refuse(where, "priority 0 belongs to node listeners; give one below or above 0");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 puts the callback after the negative priorities and the node listeners.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->_registered) {
        markRemoved(listener);
    }
}

void EventDispatcher::forEachListener(const std::function<void(EventListener*)>& visit) {
    // Over a copy, as a visit may add listeners; walking keeps every listener of the copy
    // registered, and so alive, until the last visit is over.
    decltype(_listeners)::Walk walk(_listeners);
    std::vector<EventListener*> all;
    for (size_t i = 0; i < _listeners.size(); ++i) {
        all.push_back(_listeners[i].get());
    }
    // Listeners added while a walk is going on are held apart from the indexed list; without this
    // loop, removing them all from inside a callback would miss them.
    for (const auto& listener : _listeners.waiting()) {
        all.push_back(listener.get());
    }
    for (EventListener* listener : all) {
        visit(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto found = _byNode.find(node);
    if (found == _byNode.end()) {
        return;
    }
    std::vector<EventListener*> mine;
    // The vector is taken out of the map first, because markRemoved erases from the node's vector
    // and would disturb the loop below. With the entry gone and `_node` null, it skips that
    // search.
    mine.swap(found->second);
    _byNode.erase(found);
    // Nothing is swept before all are marked: a released listener may take others with it.
    decltype(_listeners)::Walk walk(_listeners);
    for (EventListener* listener : mine) {
        listener->_node = nullptr;  // the node may be going away; nothing may reach it again
        markRemoved(listener);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    forEachListener([this, &name](EventListener* listener) {
        auto* custom = dynamic_cast<EventListenerCustom*>(listener);
        if (custom != nullptr && custom->_name == name) {
            markRemoved(listener);
        }
    });
}

void EventDispatcher::removeAllEventListeners() {
    forEachListener([this](EventListener* listener) { markRemoved(listener); });
    _listeners.settle();
}

// Only the flag changes, not the order: paused listeners may stay in the cached order, and accepts
// turns them down at delivery.
void EventDispatcher::setPausedForTarget(Node* node, bool paused) {
    auto found = _byNode.find(node);
    if (found != _byNode.end()) {
        for (EventListener* listener : found->second) {
            listener->_paused = paused;
        }
    }
}

bool EventDispatcher::accepts(const EventListener* listener, const Event& event) const {
    // The type comparison is also what the static casts here, in deliver and in dispatchTouch rely
    // on: a listener that gets past it has the class that fits the event.
    if (listener->_removed || !listener->_enabled || listener->_paused ||
        listener->_type != event.getType()) {
        return false;
    }
    if (event.getType() == Event::Type::CUSTOM) {
        auto* custom = static_cast<const EventListenerCustom*>(listener);
        return custom->_name == static_cast<const EventCustom&>(event).getEventName();
    }
    return true;
}

bool EventDispatcher::isOrderStale() const {
    // The running scene is compared as well, since another scene can take over without any node
    // being added, removed or reordered.
    return _orderStale || _orderRevision != Node::getSceneGraphRevision() ||
           _orderScene != Director::getInstance()->getRunningScene();
}

void EventDispatcher::buildOrder(std::vector<EventListener*>& order) {
    // Fixed priorities first and last, each by priority and then by registration. Those added
    // by a callback of an event still being delivered are in too, as the nodes' are: an event
    // dispatched from that callback reaches them.
    _fixedBelow.clear();
    _fixedAbove.clear();
    auto placeFixed = [this](EventListener* listener) {
        // `_removed` has to be tested too: removeEventListenersForTarget clears `_node`, and such
        // a listener would otherwise pass for one with fixed priority 0.
        if (!listener->_removed && listener->_node == nullptr) {
            (listener->_fixedPriority < 0 ? _fixedBelow : _fixedAbove).push_back(listener);
        }
    };
    for (size_t i = 0; i < _listeners.size(); ++i) {
        placeFixed(_listeners[i].get());
    }
    for (const auto& listener : _listeners.waiting()) {
        placeFixed(listener.get());
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                      : l->_sequence < r->_sequence;
    };
    std::sort(_fixedBelow.begin(), _fixedBelow.end(), byPriority);
    std::sort(_fixedAbove.begin(), _fixedAbove.end(), byPriority);

    // Between them the nodes' listeners, the top-most drawn node first and a node's own in the
    // order they came.
    _drawnWithListeners.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != nullptr && !_byNode.empty()) {
        scene->visitInDrawOrder([this](Node* node) {
            if (node->isRunning() && _byNode.count(node) > 0) {
                _drawnWithListeners.push_back(node);
            }
        });
    }
    order.clear();
    order.insert(order.end(), _fixedBelow.begin(), _fixedBelow.end());
    // The nodes were collected bottom to top, so they are read backwards. With three nodes `i`
    // takes the values 2, 1, 0; with none the body is skipped, and the unsigned index is not used
    // after it wraps.
    for (size_t i = _drawnWithListeners.size(); i-- > 0;) {
        for (EventListener* listener : _byNode.find(_drawnWithListeners[i])->second) {
            if (!listener->_removed) {
                order.push_back(listener);
            }
        }
    }
    order.insert(order.end(), _fixedAbove.begin(), _fixedAbove.end());
}

void EventDispatcher::deliver(EventListener* listener, Event* event) const {
    // Null for a fixed-priority listener, which has no node.
    event->setCurrentTarget(listener->_node);
    if (event->getType() == Event::Type::KEYBOARD) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        const auto& callback =
            keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (callback) {
            callback(keyEvent->getKeyCode(), event);
        }
    } else if (event->getType() == Event::Type::CUSTOM) {
        auto* custom = static_cast<EventListenerCustom*>(listener);
        if (custom->_callback) {
            custom->_callback(static_cast<EventCustom*>(event));
        }
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || event == nullptr) {
        return;
    }
    // While the walk lasts no listener is swept, so every one in the order stays alive.
    decltype(_listeners)::Walk walk(_listeners);
    ++_dispatchDepth;
    // The order is kept from one event to the next and made again only when listeners or the
    // scene graph changed. A dispatch from inside another leaves the outer one's order alone.
    const std::vector<EventListener*>* order = &_order;
    std::vector<EventListener*> nestedOrder;
    if (isOrderStale()) {
        // Only the outermost dispatch may rewrite `_order`, as it may be iterating it further up
        // the stack. A nested one builds its own and leaves `_orderStale` set, so the next
        // outermost dispatch rebuilds. The buffers in buildOrder can be shared because no listener
        // callback runs while it works.
        if (_dispatchDepth == 1) {
            buildOrder(_order);
            _orderStale = false;
            _orderRevision = Node::getSceneGraphRevision();
            _orderScene = Director::getInstance()->getRunningScene();
        } else {
            buildOrder(nestedOrder);
            order = &nestedOrder;
        }
    }
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouch(static_cast<EventTouch*>(event), *order);
    } else {
        for (size_t i = 0; i < order->size() && !event->isStopped(); ++i) {
            // A callback may have removed or disabled a later listener.
            EventListener* listener = (*order)[i];
            if (accepts(listener, *event)) {
                deliver(listener, event);
            }
        }
    }
    --_dispatchDepth;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives on the stack and is gone when this call returns, so a callback must not keep
    // the pointer.
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event,
                                    const std::vector<EventListener*>& listeners) {
    Touch* touch = event->getTouch();
    // A touch is offered to each listener at BEGAN, and one that returns true claims it; later
    // phases reach claimers alone. If a swallowing button on top claims the touch, the listeners
    // below it hear neither the BEGAN nor, while the button still accepts events, the MOVED and
    // ENDED that follow.
    for (EventListener* base : listeners) {
        if (!accepts(base, *event)) {
            continue;
        }
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        event->setCurrentTarget(listener->_node);
        // Read before the switch, because ENDED and CANCELLED erase the claim while the swallow
        // test at the bottom still needs to know of it.
        bool claimedBefore = listener->hasClaimed(touch);
        bool claimedNow = false;
        switch (event->getPhase()) {
            case EventTouch::Phase::BEGAN:
                // Without an onTouchBegan callback a listener cannot claim, and so gets none of
                // the later phases either.
                if (listener->onTouchBegan && listener->onTouchBegan(touch, event)) {
                    listener->_claimed.push_back(touch);
                    claimedNow = true;
                }
                break;
            case EventTouch::Phase::MOVED:
                if (claimedBefore && listener->onTouchMoved) {
                    listener->onTouchMoved(touch, event);
                }
                break;
            case EventTouch::Phase::ENDED:
            case EventTouch::Phase::CANCELLED: {
                if (!claimedBefore) {
                    break;
                }
                auto& claimed = listener->_claimed;
                // The claim is dropped before the callback runs, and also when there is no
                // callback. It is found by the Touch pointer, so one touch must come with the same
                // object in all its phases.
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
                const auto& callback = event->getPhase() == EventTouch::Phase::ENDED
                                           ? listener->onTouchEnded
                                           : listener->onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
                break;
            }
        }
        bool owns = claimedNow || claimedBefore;
        // A swallowing listener that did not claim the touch lets it through to the next one.
        if (event->isStopped() || (owns && listener->_swallow)) {
            break;
        }
    }
}

}  // namespace engine
