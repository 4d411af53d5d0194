#pragma once

#include <map>
#include <set>

#include "engine/event/KeyCode.h"

namespace engine {

class EventDispatcher;

// Game controllers as keys, whatever platform reports them: each button presses and releases
// its PAD_ key, and the left stick presses the pad's direction keys once it leans far enough
// (letting go only when it is back near the middle, so a stick held at the edge does not
// flicker). A pad that goes releases whatever it held.
class PadInput {
public:
    // How far the stick must lean to press a direction, and come back to release it, of the
    // 32767 either way.
    static constexpr int kPressAt = 16000;
    static constexpr int kReleaseAt = 8000;

    enum class Axis { LEFT_X, LEFT_Y };

    void button(int pad, KeyCode code, bool down, EventDispatcher* dispatcher);
    // `value` from -32768 to 32767; the stick's y grows downwards.
    void stick(int pad, Axis axis, int value, EventDispatcher* dispatcher);
    void remove(int pad, EventDispatcher* dispatcher);

private:
    void lean(int pad, KeyCode towardsLow, KeyCode towardsHigh, int value,
              EventDispatcher* dispatcher);

    std::map<int, std::set<KeyCode>> _held;
};

}  // namespace engine
