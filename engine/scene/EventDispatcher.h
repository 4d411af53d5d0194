#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/SweptList.h"
#include "engine/event/Event.h"

namespace engine {

class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers touches, keys and custom events. Listeners are asked in this order: fixed
// priorities below zero (lowest first), then node listeners from the top-most drawn node down,
// then fixed priorities above zero. Node listeners whose node is not part of the running scene
// or not running are skipped. Listeners may be added or removed from inside a callback. The
// dispatcher holds the listeners, not their nodes (the registries' rule, see Node); a node's
// destructor takes its listeners away. Removing costs what is removed.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0, which node listeners occupy.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node) { setPausedForTarget(node, true); }
    void resumeEventListenersForTarget(Node* node) { setPausedForTarget(node, false); }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

private:
    struct ListenerTraits {
        static bool isRemoved(EventListener* const& listener);
        static void dispose(EventListener*& listener);
    };

    // False, logged, for a listener that cannot be registered.
    static bool canRegister(const char* where, const EventListener* listener);
    void addListener(EventListener* listener);
    void markRemoved(EventListener* listener);
    void forEachListener(const std::function<void(EventListener*)>& visit);
    void setPausedForTarget(Node* node, bool paused);
    // The listeners that may see `event`, in delivery order, each retained.
    std::vector<EventListener*> orderedListeners(const Event& event) const;
    bool accepts(const EventListener* listener, const Event& event) const;
    void deliver(EventListener* listener, Event* event) const;
    void dispatchTouch(EventTouch* event, const std::vector<EventListener*>& listeners);

    SweptList<EventListener*, ListenerTraits> _listeners;
    // The listeners of each node, so a node's come and go without a search of them all.
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    unsigned long long _nextSequence = 0;
    bool _enabled = true;
};

}  // namespace engine
