#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->_registered = true;
    listener->_removed = false;
    listener->_sequence = _nextSequence++;
    (_dispatchDepth > 0 ? _pending : _listeners).push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->_registered) {
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_paused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr || priority == 0 || listener->_registered) {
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
        listener->_removed = true;
        sweep();
    }
}

void EventDispatcher::forEachListener(const std::function<void(EventListener*)>& visit) {
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* listener : *list) {
            visit(listener);
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    forEachListener([node](EventListener* listener) {
        if (listener->_node == node) {
            listener->_removed = true;
            // The node is going away; nothing may reach it through this listener again.
            listener->_node = nullptr;
        }
    });
    sweep();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    forEachListener([&name](EventListener* listener) {
        auto* custom = dynamic_cast<EventListenerCustom*>(listener);
        if (custom != nullptr && custom->_name == name) {
            listener->_removed = true;
        }
    });
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    forEachListener([](EventListener* listener) { listener->_removed = true; });
    sweep();
}

void EventDispatcher::setPausedForTarget(Node* node, bool paused) {
    forEachListener([node, paused](EventListener* listener) {
        if (listener->_node == node) {
            listener->_paused = paused;
        }
    });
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
    for (EventListener* listener : _listeners) {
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
    ++_dispatchDepth;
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
    --_dispatchDepth;
    sweep();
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

void EventDispatcher::sweep() {
    if (_dispatchDepth > 0) {
        return;
    }
    std::vector<EventListener*> removed;
    auto gone = [&removed](EventListener* listener) {
        if (!listener->_removed) {
            return false;
        }
        removed.push_back(listener);
        return true;
    };
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), gone), _listeners.end());
    for (EventListener* listener : _pending) {
        if (!gone(listener)) {
            _listeners.push_back(listener);
        }
    }
    _pending.clear();
    for (EventListener* listener : removed) {
        listener->_registered = false;
        listener->_node = nullptr;
        if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
            touchListener->_claimed.clear();
        }
        listener->release();
    }
}

}  // namespace engine
