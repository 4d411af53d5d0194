/*
 * Keeps one touch for each source that is down and reports its changes to the dispatcher, while
 * keys and text can also edit the focused text receiver. A press adds the touch to the map, moves
 * look it up, and a release or cancel removes it once the event has been dispatched.
 */
#include "engine/platform/InputRouter.h"

#include "engine/event/TextInput.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

InputRouter::InputRouter() = default;
InputRouter::~InputRouter() = default;

void InputRouter::pointer(const Source& source, EventTouch::Phase phase, const Vec2& designPoint,
                          EventDispatcher* dispatcher) {
    auto found = _touches.find(source);
    Touch* touch = nullptr;
    if (phase == EventTouch::Phase::BEGAN) {
        if (found != _touches.end()) {
            return;  // already down; a second press without a release is noise
        }
        touch = Touch::create(freeTouchId(), designPoint);
        _touches.emplace(source, touch);
    } else {
        if (found == _touches.end()) {
            return;  // a move or release of something that never pressed here
        }
        touch = found->second.get();
        touch->moveTo(designPoint);
    }
    EventTouch event(phase, touch);
    dispatcher->dispatchEvent(&event);
    if (phase == EventTouch::Phase::ENDED || phase == EventTouch::Phase::CANCELLED) {
        // Erased by key and not through `found`: a handler that calls cancelAllTouches during the
        // dispatch empties the map, and the iterator would be stale.
        _touches.erase(source);
    }
}

void InputRouter::cancelAllTouches(EventDispatcher* dispatcher) {
    // Swapping empties the map before the first dispatch, so handlers may start or cancel touches
    // without disturbing this loop, and the local map retains the touches until it ends.
    std::map<Source, Retained<Touch>> ending;
    ending.swap(_touches);
    for (auto& entry : ending) {
        EventTouch event(EventTouch::Phase::CANCELLED, entry.second.get());
        dispatcher->dispatchEvent(&event);
    }
}

// Gives the lowest id no held touch uses: with 0 and 2 down, the next is 1.
int InputRouter::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (const auto& entry : _touches) {
            taken = taken || entry.second->getId() == id;
        }
        if (!taken) {
            return id;
        }
    }
}

void InputRouter::key(KeyCode code, bool pressed, bool repeat, EventDispatcher* dispatcher) {
    // Editing comes before the filter below, so repeats reach the text; a first Backspace or Enter
    // both edits and is dispatched as a key event.
    TextInputReceiver* receiver = TextInput::getFocused();
    if (pressed && receiver != nullptr) {
        if (code == KeyCode::BACKSPACE) {
            receiver->deleteBackward();
        } else if (code == KeyCode::ENTER) {
            receiver->insertText("\n");
        }
    }
    if (code == KeyCode::NONE || repeat) {
        return;
    }
    EventKeyboard keyEvent(code, pressed);
    dispatcher->dispatchEvent(&keyEvent);
}

void InputRouter::text(const std::string& typed) {
    if (TextInputReceiver* receiver = TextInput::getFocused()) {
        receiver->insertText(typed);
    }
}

}  // namespace engine
