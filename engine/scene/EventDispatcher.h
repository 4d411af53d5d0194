#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/base/SweptList.h"
#include "engine/event/Event.h"

namespace engine {

class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;
class Scene;

// Delivers touches, keys and custom events. Listeners are asked in this order: fixed
// priorities below zero (lowest first), then node listeners from the top-most drawn node down,
// then fixed priorities above zero. Node listeners whose node is not part of the running scene
// or not running are skipped. Listeners may be added or removed from inside a callback. The
// dispatcher holds the listeners, not their nodes (the registries' rule, see Node); a node's
// destructor takes its listeners away. Removing costs what is removed.
class EventDispatcher {
public:
    // Both out of line, where the listener type is complete for the list that owns them.
    EventDispatcher();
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
        static bool isRemoved(const Retained<EventListener>& listener);
        static void dispose(Retained<EventListener>& listener);
    };

    // False, logged, for a listener that cannot be registered.
    static bool canRegister(const char* where, const EventListener* listener);
    void addListener(EventListener* listener);
    void markRemoved(EventListener* listener);
    void forEachListener(const std::function<void(EventListener*)>& visit);
    void setPausedForTarget(Node* node, bool paused);
    // Whether listeners or the scene graph changed since the order was made.
    bool isOrderStale() const;
    // Every registered listener in delivery order, into `order`.
    void buildOrder(std::vector<EventListener*>& order);
    bool accepts(const EventListener* listener, const Event& event) const;
    void deliver(EventListener* listener, Event* event) const;
    void dispatchTouch(EventTouch* event, const std::vector<EventListener*>& listeners);

    // The one owner of the registered listeners: each is held until it is swept out after its
    // removal. The pointers below only observe; every one of them is also in this list.
    SweptList<Retained<EventListener>, ListenerTraits> _listeners;
    // The listeners of each node, so a node's come and go without a search of them all.
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    // The delivery order of the last event, and what it was made from.
    std::vector<EventListener*> _order;
    bool _orderStale = true;
    unsigned long long _orderRevision = 0;
    const Scene* _orderScene = nullptr;
    int _dispatchDepth = 0;
    // Buffers the order is made with, kept for their room.
    std::vector<EventListener*> _fixedBelow;
    std::vector<EventListener*> _fixedAbove;
    std::vector<const Node*> _drawnWithListeners;
    unsigned long long _nextSequence = 0;
    bool _enabled = true;
};

}  // namespace engine
