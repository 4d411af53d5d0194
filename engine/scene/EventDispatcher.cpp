#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Guard.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool EventDispatcher::ListenerTraits::isRemoved(EventListener* const& listener) {
    return listener->_removed;
}

void EventDispatcher::ListenerTraits::dispose(EventListener*& listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
        touchListener->_claimed.clear();
    }
    listener->release();
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->_registered = true;
    listener->_removed = false;
    listener->_sequence = _nextSequence++;
    if (listener->_node != nullptr) {
        _byNode[listener->_node].push_back(listener);
    }
    _listeners.add(listener);
}

void EventDispatcher::markRemoved(EventListener* listener) {
    if (listener->_removed) {
        return;
    }
    listener->_removed = true;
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
    _listeners.noteRemoved();
}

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
        all.push_back(_listeners[i]);
    }
    all.insert(all.end(), _listeners.waiting().begin(), _listeners.waiting().end());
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

void EventDispatcher::setPausedForTarget(Node* node, bool paused) {
    auto found = _byNode.find(node);
    if (found != _byNode.end()) {
        for (EventListener* listener : found->second) {
            listener->_paused = paused;
        }
    }
}

bool EventDispatcher::accepts(const EventListener* listener, const Event& event) const {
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

std::vector<EventListener*> EventDispatcher::orderedListeners(const Event& event) const {
    std::vector<EventListener*> below, graph, above;
    for (size_t i = 0; i < _listeners.size(); ++i) {
        EventListener* listener = _listeners[i];
        if (!accepts(listener, event)) {
            continue;
        }
        if (listener->_node != nullptr) {
            graph.push_back(listener);
        } else {
            (listener->_fixedPriority < 0 ? below : above).push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                      : l->_sequence < r->_sequence;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!graph.empty()) {
        // Rank the nodes of the running scene by drawing order; later means on top.
        std::unordered_map<const Node*, size_t> drawIndex;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            scene->visitInDrawOrder(
                [&drawIndex](Node* node) { drawIndex.emplace(node, drawIndex.size()); });
        }
        std::vector<std::pair<size_t, EventListener*>> ranked;
        for (EventListener* listener : graph) {
            auto it = drawIndex.find(listener->_node);
            if (it != drawIndex.end() && listener->_node->isRunning()) {
                ranked.emplace_back(it->second, listener);
            }
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& l, const auto& r) { return l.first > r.first; });
        graph.clear();
        for (const auto& entry : ranked) {
            graph.push_back(entry.second);
        }
    }

    std::vector<EventListener*> ordered;
    ordered.reserve(below.size() + graph.size() + above.size());
    ordered.insert(ordered.end(), below.begin(), below.end());
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), above.begin(), above.end());
    for (EventListener* listener : ordered) {
        listener->retain();
    }
    return ordered;
}

void EventDispatcher::deliver(EventListener* listener, Event* event) const {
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
    decltype(_listeners)::Walk walk(_listeners);
    std::vector<EventListener*> listeners = orderedListeners(*event);
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouch(static_cast<EventTouch*>(event), listeners);
    } else {
        for (EventListener* listener : listeners) {
            // A callback may have removed or disabled a later listener.
            if (event->isStopped()) {
                break;
            }
            if (accepts(listener, *event)) {
                deliver(listener, event);
            }
        }
    }
    for (EventListener* listener : listeners) {
        listener->release();
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event,
                                    const std::vector<EventListener*>& listeners) {
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            if (!accepts(base, *event)) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            event->setCurrentTarget(listener->_node);
            bool claimedBefore = listener->hasClaimed(touch);
            bool claimedNow = false;
            switch (event->getPhase()) {
                case EventTouch::Phase::BEGAN:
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
                    claimed.erase(std::remove(claimed.begin(), claimed.end(), touch),
                                  claimed.end());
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
            if (event->isStopped() || (owns && listener->_swallow)) {
                break;
            }
        }
    }
}

}  // namespace engine
