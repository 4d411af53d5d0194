/*
 * Feeds hand-made SDL controller events to the input translator and checks which key presses and
 * releases come out of the dispatcher. A keyboard listener turns each callback into a short signed
 * string in one shared list, so a test can compare both the keys and their order. The translator
 * keeps state between events, such as held buttons and a leaning stick, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventListener.h"
#include "engine/platform/ControllerInput.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

// The button, stick and removal events share this id, so the removal in the last test concerns the
// pad that holds the keys.
constexpr SDL_JoystickID kPad = 7;

class ControllerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) { note("+", code); };
        keys->onKeyReleased = [this](KeyCode code, Event*) { note("-", code); };
        dispatcher.addEventListenerWithFixedPriority(keys, 1);
    }
    // The listener's callbacks capture this fixture, so they are taken out of the dispatcher
    // before the fixture is destroyed.
    void TearDown() override {
        dispatcher.removeAllEventListeners();
        AutoreleasePool::getInstance()->drain();
    }

    void note(const char* sign, KeyCode code) {
        seen.push_back(sign + std::to_string(static_cast<int>(code)));
    }
    // Builds the same text as note, so expected lists compare directly with what was seen: a
    // release of code 6 reads "-6".
    static std::string key(const char* sign, KeyCode code) {
        return sign + std::to_string(static_cast<int>(code));
    }
    // The event must be reported as handled even when no key comes of it, as with the guide
    // button.
    void button(Uint8 which, bool down) {
        SDL_Event event = {};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = kPad;
        event.cbutton.button = which;
        EXPECT_TRUE(input.handle(event, &dispatcher));
    }
    void stick(Uint8 axis, Sint16 value) {
        SDL_Event event = {};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = kPad;
        event.caxis.axis = axis;
        event.caxis.value = value;
        EXPECT_TRUE(input.handle(event, &dispatcher));
    }

    EventDispatcher dispatcher;
    ControllerInput input;
    std::vector<std::string> seen;
};

TEST_F(ControllerInputTest, ButtonsPressAndReleaseTheirPadKeys) {
    const std::pair<Uint8, KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::PAD_A},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::PAD_B},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::PAD_START},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PAD_LEFT},
    };
    for (const auto& [which, code] : buttons) {
        seen.clear();
        button(which, true);
        button(which, true);  // a repeat is no second press
        button(which, false);
        EXPECT_EQ(seen, (std::vector<std::string>{key("+", code), key("-", code)}));
    }
    seen.clear();
    button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    EXPECT_TRUE(seen.empty()) << "a button the game has no key for";
}

TEST_F(ControllerInputTest, TheLeftStickLeansIntoDirectionsWithoutFlickeringAtTheEdge) {
    // The same 12000 gives no press from rest but keeps a lean that has already begun, so the
    // result depends on the previous state and not on the value alone.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    EXPECT_TRUE(seen.empty());
    stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // still leaning
    EXPECT_EQ(seen, std::vector<std::string>{key("+", KeyCode::PAD_RIGHT)});
    // One event swings the stick from right to left, and the old direction must be released before
    // the new one is pressed. Negative Y means up; -32768 is the lowest Sint16 and has no positive
    // counterpart in that type.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the other stick steers nothing
    EXPECT_EQ(seen,
              (std::vector<std::string>{key("+", KeyCode::PAD_RIGHT), key("-", KeyCode::PAD_RIGHT),
                                        key("+", KeyCode::PAD_LEFT), key("+", KeyCode::PAD_UP)}));
}

TEST_F(ControllerInputTest, AControllerThatGoesReleasesWhatItHeld) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    // Drops the two presses so that only the releases caused by the removal are compared.
    seen.clear();
    SDL_Event gone = {};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = kPad;
    EXPECT_TRUE(input.handle(gone, &dispatcher));
    // Both lists are sorted because the order in which held keys are released does not matter
    // here.
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> expected = {key("-", KeyCode::PAD_A), key("-", KeyCode::PAD_DOWN)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // One that cannot be opened is passed over.
    SDL_Event came = {};
    came.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device SDL puts a device index here, not an instance id like kPad.
    came.cdevice.which = 99;
    EXPECT_TRUE(input.handle(came, &dispatcher));
    SDL_Event other = {};
    other.type = SDL_KEYDOWN;
    // False tells the caller that the event does not belong to a controller.
    EXPECT_FALSE(input.handle(other, &dispatcher));
}

}  // namespace
