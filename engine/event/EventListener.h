#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/KeyCode.h"

namespace engine {

class Node;
class Touch;

// A set of callbacks registered with the EventDispatcher, either under a node (asked in the
// order nodes are drawn, top-most first) or under a fixed priority.
class EventListener : public Ref {
public:
    Event::Type getEventType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Event::Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Event::Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    bool _removed = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _sequence = 0;
};

// Touches delivered one at a time. A listener that returns true from onTouchBegan claims the
// touch and alone receives its moves and its end; a swallowing claim hides it from the rest.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Event::Type::TOUCH) {}

    bool _swallow = false;
    std::vector<const Touch*> _claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Event::Type::KEYBOARD) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _name; }

private:
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Event::Type::CUSTOM) {}

    std::string _name;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine
