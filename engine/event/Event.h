#pragma once

#include <string>
#include <vector>

#include "engine/event/KeyCode.h"

namespace engine {

class Node;
class Touch;

// Something to deliver to listeners. Listeners see the node they were registered with as the
// current target, and may stop the event from reaching the rest.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Nothing clears the flag again, so a stopped event object stays stopped if it is dispatched a
    // second time.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }
    // The dispatcher sets this before calling a listener; it is null for listeners with a fixed
    // priority.
    void setCurrentTarget(Node* target) { _currentTarget = target; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

// One touch in one phase: every finger (and the mouse) reaches the listeners on its own, and
// an event holds nothing that a frame of touch moves would have to allocate.
class EventTouch : public Event {
public:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(Phase phase, Touch* touch) : Event(Type::TOUCH), _phase(phase), _touch(touch) {}

    Phase getPhase() const { return _phase; }
    Touch* getTouch() const { return _touch; }

private:
    Phase _phase;
    Touch* _touch;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::KEYBOARD), _key(key), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(std::move(name)), _userData(userData) {}

    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    // Passed through untouched; sender and listener must agree on the type behind it.
    void* _userData;
};

}  // namespace engine
