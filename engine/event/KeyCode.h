#pragma once

namespace engine {

// Keys as the engine reports them. BACK is the device back key; Escape maps to it.
enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    BACKSPACE = 2,
    TAB = 3,
    ENTER = 4,
    SHIFT = 5,
    BACK = 6,
    ESCAPE = BACK,
    SPACE = 7,
    LEFT_ARROW = 8,
    RIGHT_ARROW = 9,
    UP_ARROW = 10,
    DOWN_ARROW = 11,
    CTRL = 12,
    ALT = 13,
    MENU = 14,
    // Letters and digits follow their ASCII codes.
    DIGIT_0 = '0',
    DIGIT_9 = '9',
    A = 'A',
    D = 'D',
    J = 'J',
    K = 'K',
    S = 'S',
    W = 'W',
    Z = 'Z',
};

}  // namespace engine
