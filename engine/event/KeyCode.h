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
    // A game controller's buttons; its left stick reports as the pad's four directions.
    PAD_A = 15,
    PAD_B = 16,
    PAD_X = 17,
    PAD_Y = 18,
    PAD_BACK = 19,
    PAD_START = 20,
    PAD_LEFT_SHOULDER = 21,
    PAD_RIGHT_SHOULDER = 22,
    PAD_UP = 23,
    PAD_DOWN = 24,
    PAD_LEFT = 25,
    PAD_RIGHT = 26,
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
