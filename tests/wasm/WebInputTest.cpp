/*
 * Compares three lookups of WebInput with hand-written expectations: a key's place name to a
 * KeyCode, a pad button's number to a KeyCode, and a key string to whether it counts as typed
 * text. The lookups are called on the class itself with plain values, so the tests share no state
 * and can run in any order. Rows that expect NONE or false mark input that must be ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/web/WebInput.h"

using namespace engine;

namespace {

struct KeyCase {
    const char* code;
    KeyCode expected;
};

struct TypedCase {
    const char* key;
    bool typed;
};

}  // namespace

// The page names keys by their place on the keyboard; the game's bindings name the same keys
// the desktop does.
TEST(WebInputTest, KeysByPlaceAreTheDesktopsKeys) {
    // The near misses fix the matching rule: "Key" needs exactly one capital letter after it, so
    // "Keya", "Key" and "KeyAB" give NONE. Two names may share one key, as "Escape" and
    // "BrowserBack" do.
    const KeyCase cases[] = {
        {"KeyA", KeyCode::A},
        {"KeyW", KeyCode::W},
        {"KeyZ", KeyCode::Z},
        {"Digit0", KeyCode::DIGIT_0},
        {"Digit9", KeyCode::DIGIT_9},
        {"Escape", KeyCode::BACK},
        {"BrowserBack", KeyCode::BACK},
        {"Space", KeyCode::SPACE},
        {"ShiftRight", KeyCode::SHIFT},
        {"ArrowUp", KeyCode::UP_ARROW},
        {"ArrowLeft", KeyCode::LEFT_ARROW},
        {"NumpadEnter", KeyCode::ENTER},
        {"Backspace", KeyCode::BACKSPACE},
        {"ControlLeft", KeyCode::CTRL},
        {"ContextMenu", KeyCode::MENU},
        {"Keya", KeyCode::NONE},
        {"Key", KeyCode::NONE},
        {"KeyAB", KeyCode::NONE},
        {"Digit", KeyCode::NONE},
        {"Numpad1", KeyCode::NONE},
        {"F11", KeyCode::NONE},
        {"", KeyCode::NONE},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(WebInput::keyCodeForCode(c.code), c.expected) << c.code;
    }
}

TEST(WebInputTest, StandardPadButtonsAreThePadKeys) {
    EXPECT_EQ(WebInput::keyCodeForButton(0), KeyCode::PAD_A);
    EXPECT_EQ(WebInput::keyCodeForButton(1), KeyCode::PAD_B);
    EXPECT_EQ(WebInput::keyCodeForButton(4), KeyCode::PAD_LEFT_SHOULDER);
    EXPECT_EQ(WebInput::keyCodeForButton(5), KeyCode::PAD_RIGHT_SHOULDER);
    EXPECT_EQ(WebInput::keyCodeForButton(8), KeyCode::PAD_BACK);
    EXPECT_EQ(WebInput::keyCodeForButton(9), KeyCode::PAD_START);
    EXPECT_EQ(WebInput::keyCodeForButton(12), KeyCode::PAD_UP);
    EXPECT_EQ(WebInput::keyCodeForButton(15), KeyCode::PAD_RIGHT);
    // The triggers, the stick presses and the home button steer nothing.
    for (int button : {-1, 6, 7, 10, 11, 16, 17}) {
        // Besides the unused buttons, -1 and 17 lie just outside the standard layout's 0 to 16 and
        // must also give NONE.
        EXPECT_EQ(WebInput::keyCodeForButton(button), KeyCode::NONE) << button;
    }
}

TEST(WebInputTest, OnlyOneCharacterIsTypedText) {
    // The rule counts UTF-8 characters, not bytes: four bytes can be one character, while
    // "\xc3\xa9x" is three bytes and two characters. A tab is a single character too, but a
    // control one, so it is refused.
    const TypedCase cases[] = {
        {"a", true},
        {"W", true},
        {" ", true},
        {"\xc3\xa9", true},          // é
        {"\xe5\x9d\xa6", true},      // one Chinese character
        {"\xf0\x9f\x9a\x80", true},  // a rocket, four bytes
        {"Enter", false},
        {"Backspace", false},
        {"Shift", false},
        {"", false},
        {"\t", false},
        {"ab", false},
        {"\xc3", false},  // a lead byte cut short
        {"\x80", false},  // a continuation byte alone
        {"\xc3\xa9x", false},
    };
    for (const TypedCase& c : cases) {
        EXPECT_EQ(WebInput::isTypedCharacter(c.key), c.typed) << c.key;
    }
}
