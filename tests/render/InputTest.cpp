/*
 * Checks how raw SDL mouse, finger, key and text events become touches, key codes and typed text.
 * Helpers build zeroed events and pass them through one mapper with a fixed design area, and
 * listeners on the fixture's dispatcher record what arrives. Typed text takes another way out: it
 * goes to whichever receiver is attached to TextInput, which is state outside the fixture, so a
 * test that attaches one must detach it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventListener.h"
#include "engine/event/TextInput.h"
#include "engine/event/Touch.h"
#include "engine/platform/InputMapper.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ResolutionPolicy.h"

using namespace engine;

namespace {

// A 16:9 window of 1280 x 720 pixels over the 4:3 design area: the area is scaled by 2/3 to
// cover the width, and 180 design units are cropped at the top and at the bottom.
const DesignResolution kWide(Size(1920, 1440), Size(1280, 720), ResolutionPolicy::NO_BORDER);

// The three lists grow together in record, so the same index in each describes one touch callback.
struct Seen {
    std::vector<std::string> phases;
    std::vector<Vec2> points;
    std::vector<int> ids;
};

class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            record("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { record("moved", touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { record("ended", touch); };
        listener->onTouchCancelled = [this](Touch* touch, Event*) { record("cancelled", touch); };
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) {
            pressed.push_back(static_cast<int>(code));
        };
        keys->onKeyReleased = [this](KeyCode code, Event*) {
            released.push_back(static_cast<int>(code));
        };
        dispatcher.addEventListenerWithFixedPriority(keys, 2);
    }
    // The callbacks write into this fixture's members, so the listeners are removed before those
    // members go away.
    void TearDown() override {
        dispatcher.removeAllEventListeners();
        AutoreleasePool::getInstance()->drain();
    }

    void record(const char* phase, Touch* touch) {
        seen.phases.push_back(phase);
        seen.points.push_back(touch->getLocation());
        seen.ids.push_back(touch->getId());
    }
    void feed(const SDL_Event& event) { mapper.handle(event, kWide, Vec2(1, 1), &dispatcher); }
    // Mouse positions are window pixels with y growing downwards, while design points have y
    // growing upwards.
    void mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        feed(event);
    }
    void mouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        feed(event);
    }
    // SDL gives finger positions as fractions of the window, not pixels: (0.25, 0.75) is pixel
    // (320, 540) of the 1280 x 720 window.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        feed(event);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        feed(event);
    }
    void text(const char* typed) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short of the buffer, so the text
        // stays terminated even if it is too long and gets cut.
        std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
        feed(event);
    }

    EventDispatcher dispatcher;
    InputMapper mapper;
    Seen seen;
    // Presses and releases are kept apart, so these lists do not show how the two kinds were
    // interleaved.
    std::vector<int> pressed, released;
};

// Deletions go into the same list as typed text, so one comparison covers the order of both.
class Receiver : public TextInputReceiver {
public:
    void insertText(const std::string& typed) override { calls.push_back(typed); }
    void deleteBackward() override { calls.push_back("<delete>"); }
    std::vector<std::string> calls;
};

struct PointCase {
    int x, y;
    Vec2 design;
};

}  // namespace

TEST_F(InputMapperTest, MousePositionsLandOnTheDesignAreaUnderNoBorder) {
    // A pixel is 1.5 design units, and the visible height runs from 180 to 1260. Pixel (320, 540)
    // therefore gives x = 320 x 1.5 = 480 and y = 1260 - 540 x 1.5 = 450. The cases take in the
    // centre and two opposite corners.
    const PointCase cases[] = {{640, 360, Vec2(960, 720)},
                               {0, 0, Vec2(0, 1260)},
                               {1280, 720, Vec2(1920, 180)},
                               {320, 540, Vec2(480, 450)}};
    for (const PointCase& c : cases) {
        seen = Seen();
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y);
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y);
        // A click gives one point for the press and one for the release. This is an ASSERT because
        // the next lines index into the list.
        ASSERT_EQ(seen.points.size(), 2u);
        EXPECT_NEAR(seen.points[0].x, c.design.x, 0.01f) << c.x << ", " << c.y;
        EXPECT_NEAR(seen.points[0].y, c.design.y, 0.01f) << c.x << ", " << c.y;
    }
}

TEST_F(InputMapperTest, LeftButtonDragIsOneTouchAndOtherButtonsAreNot) {
    mouseMove(10, 10);  // no button down: no touch
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360);
    mouseMove(650, 360);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 650, 360);
    mouseMove(700, 360);
    EXPECT_EQ(seen.phases, (std::vector<std::string>{"began", "moved", "ended"}));
    // Only the left-button drag counts: its move to pixel 650 lands at 650 x 1.5 = 975. The moves
    // before the press and after the release leave no trace.
    EXPECT_NEAR(seen.points[1].x, 975.0f, 0.01f);
}

TEST_F(InputMapperTest, EveryFingerIsATouchOfItsOwn) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    EXPECT_EQ(seen.phases, (std::vector<std::string>{"began", "began", "moved", "ended", "ended"}));
    // SDL's fingers 7 and 9 come out as touches 0 and 1 in the order they were pressed, and each
    // keeps its number until it is lifted.
    EXPECT_EQ(seen.ids, (std::vector<int>{0, 1, 0, 0, 1}));
    EXPECT_NEAR(seen.points[0].x, 480.0f, 0.01f);
    EXPECT_NEAR(seen.points[0].y, 450.0f, 0.01f);
    EXPECT_NEAR(seen.points[1].x, 960.0f, 0.01f);
    EXPECT_NEAR(seen.points[1].y, 720.0f, 0.01f);
}

TEST_F(InputMapperTest, TouchesStillDownAreCancelled) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    mapper.cancelAllTouches(&dispatcher);
    // The finger is lifted after its touch was cancelled, and this must not add an "ended" to a
    // touch that is already over.
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_EQ(seen.phases, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyAndRepeatsAreDropped) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_F13);  // nothing the game knows
    // The repeated Escape adds no second 6, and SDL's lower-case w arrives as the code of the
    // capital letter. W has no release because none was sent.
    EXPECT_EQ(pressed, (std::vector<int>{6, 'W'}));
    EXPECT_EQ(released, (std::vector<int>{6}));
    // Ties the literal 6 in the two lists above to the back key.
    EXPECT_EQ(static_cast<int>(KeyCode::BACK), 6);
}

TEST_F(InputMapperTest, TypedTextGoesToTheFocusedReceiverOnly) {
    Receiver field;
    text("ignored");
    TextInput::attach(&field);
    text("Tank");
    text("\xe5\x9d\xa6");  // one Chinese character, three bytes
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    text("s");
    // Return reaches the receiver as inserted text, a "\n", whereas Backspace goes through
    // deleteBackward.
    key(SDL_KEYDOWN, SDLK_RETURN);
    Receiver other;
    TextInput::detach(&other);  // not focused: changes nothing
    text("!");
    // The receiver is a local object, so it must be detached before the test ends or the focus
    // would point at a destroyed object.
    TextInput::detach(&field);
    text("lost");
    EXPECT_EQ(field.calls,
              (std::vector<std::string>{"Tank", "\xe5\x9d\xa6", "<delete>", "s", "\n", "!"}));
    EXPECT_EQ(TextInput::getFocused(), nullptr);
}
