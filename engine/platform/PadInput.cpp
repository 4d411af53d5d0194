/*
 * Remembers which keys each pad holds and dispatches a key event only when that changes. Stick
 * readings become presses and releases through the same `button` path, so repeated reports of one
 * position send nothing.
 */
#include "engine/platform/PadInput.h"

#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

void PadInput::button(int pad, KeyCode code, bool down, EventDispatcher* dispatcher) {
    std::set<KeyCode>& held = _held[pad];
    if ((held.count(code) > 0) == down) {
        return;
    }
    if (down) {
        held.insert(code);
    } else {
        held.erase(code);
    }
    EventKeyboard keyEvent(code, down);
    dispatcher->dispatchEvent(&keyEvent);
}

void PadInput::stick(int pad, Axis axis, int value, EventDispatcher* dispatcher) {
    if (axis == Axis::LEFT_X) {
        lean(pad, KeyCode::PAD_LEFT, KeyCode::PAD_RIGHT, value, dispatcher);
    } else {
        lean(pad, KeyCode::PAD_UP, KeyCode::PAD_DOWN, value, dispatcher);
    }
}

void PadInput::lean(int pad, KeyCode towardsLow, KeyCode towardsHigh, int value,
                    EventDispatcher* dispatcher) {
    // Each side sees its own lean as positive: -20000 is 20000 towards low and -20000 towards
    // high. A lean of 12000 falls between the thresholds and leaves the key as it was.
    const std::pair<KeyCode, int> sides[] = {{towardsLow, -value}, {towardsHigh, value}};
    // Releases go first, so a stick swung across the middle lets one side go before the other.
    for (const auto& [code, leaning] : sides) {
        if (leaning < kReleaseAt) {
            button(pad, code, false, dispatcher);
        }
    }
    for (const auto& [code, leaning] : sides) {
        if (leaning >= kPressAt) {
            button(pad, code, true, dispatcher);
        }
    }
}

void PadInput::remove(int pad, EventDispatcher* dispatcher) {
    auto found = _held.find(pad);
    if (found == _held.end()) {
        return;
    }
    // A copy, because `button` erases each code from the set that would otherwise be walked.
    std::vector<KeyCode> held(found->second.begin(), found->second.end());
    for (KeyCode code : held) {
        button(pad, code, false, dispatcher);
    }
    _held.erase(pad);
}

}  // namespace engine
