/*
 * Sends touches to a ui::Button through the engine and checks which events its listeners hear,
 * which picture shows, and how its size, scale and title follow its settings. SetUp writes three
 * picture files, makeButton() loads them by name and puts the button in the scene, and
 * recordTouches() collects events in `seen`. look() reduces the state of the three renderers to
 * one word that a test can compare. The files have to exist before a button is created, so SetUp
 * comes first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"
#include "support/TouchRecorder.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::TextureResType;
using engine::ui::Widget;

namespace {

class ButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"normal.png", "pressed.png", "disabled.png"}) {
            // 100 * 50 pixels of 4 bytes each, all 255: opaque white. The three files hold the
            // same pixels, so a test can tell the pictures apart only by renderer or file name,
            // not by content.
            Image picture;
            picture.initWithRGBA(100, 50, std::vector<uint8_t>(100 * 50 * 4, 255), false);
            picture.saveToPNG(resources.path(name));
        }
    }
    void TearDown() override {
        // The frame cache is shared by the whole process, so a frame added in one test would still
        // be found in the next.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineTest::TearDown();
    }

    // A 100 × 50 button centred on (200, 200) that writes its clicks and events into `seen`.
    Button* makeButton(const std::string& pressed = "pressed.png",
                       const std::string& disabled = "disabled.png") {
        Button* button = Button::create("normal.png", pressed, disabled);
        // ASSERT_NE cannot be used here, since a fatal assertion needs a function that returns
        // void.
        EXPECT_NE(button, nullptr);
        button->setPosition(200, 200);
        recordTouches(button, seen);
        scene->addChild(button);
        return button;
    }

    // Which picture shows: "normal", "greyed", "pressed" or "disabled".
    static std::string look(const Button* button) {
        // The null checks let look() serve a button that has no pressed or disabled picture. The
        // pressed one is asked first, so it wins if several are visible.
        if (button->getRendererPressed() != nullptr && button->getRendererPressed()->isVisible()) {
            return "pressed";
        }
        if (button->getRendererDisabled() != nullptr &&
            button->getRendererDisabled()->isVisible()) {
            return "disabled";
        }
        const Scale9Sprite* normal = button->getRendererNormal();
        if (!normal->isVisible()) {
            return "none";
        }
        // A button without a disabled picture keeps showing the normal one in another colour, so
        // anything but white counts as greyed.
        return normal->getColor() == Color3B::white() ? "normal" : "greyed";
    }

    // googletest builds a new fixture for each test, so each one gets its own folder and an empty
    // `seen`.
    ResourceFolder resources;
    std::string seen;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedInside) {
    // The button covers x 150 to 250 and y 175 to 225. So (151, 176) is one unit inside the
    // corner, (149, 200) one unit outside the left edge, and (260, 200) ten units past the right
    // one.
    PressCase cases[] = {
        {"tap", {200, 200}, {}, "began ended click "},
        {"tap at a corner", {151, 176}, {}, "began ended click "},
        {"slide and come back",
         {200, 200},
         {{400, 400}, {240, 210}},
         "began moved moved ended click "},
        {"released outside", {200, 200}, {{260, 200}}, "began moved canceled "},
        {"just off the picture", {149, 200}, {}, ""},
        {"began off it", {200, 230}, {{200, 200}}, ""},
    };
    Button* button = makeButton();
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    for (const PressCase& c : cases) {
        seen.clear();
        press(c.start, c.path);
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    button->setEnabled(false);
    // Disabled, the button may not even report `began`, so nothing at all is expected.
    seen.clear();
    press({200, 200});
    EXPECT_EQ(seen, "");
}

TEST_F(ButtonTest, ShowsItsPressedAndDisabledLooksOrTheNormalPictureInstead) {
    // The last two columns are what look() must return. Without pictures of their own, a press
    // leaves the normal look alone and disabling greys it.
    struct Case {
        const char* name;
        const char* pressed;
        const char* disabled;
        const char* whilePressed;
        const char* whileDisabled;
    } cases[] = {
        {"three pictures", "pressed.png", "disabled.png", "pressed", "disabled"},
        {"normal only", "", "", "normal", "greyed"},
    };
    for (const Case& c : cases) {
        Button* button = makeButton(c.pressed, c.disabled);
        EXPECT_EQ(look(button), "normal") << c.name;
        // No frame is stepped before this touch ends, so it needs no retain(), unlike the one in
        // the zoom test.
        Touch* finger = Touch::create(0, Vec2(200, 200));
        send(EventTouch::Phase::BEGAN, finger);
        EXPECT_EQ(look(button), c.whilePressed) << c.name;
        finger->moveTo(Vec2(400, 400));
        send(EventTouch::Phase::MOVED, finger);
        EXPECT_EQ(look(button), "normal") << c.name << ": dragged off";
        send(EventTouch::Phase::ENDED, finger);
        button->setEnabled(false);
        EXPECT_EQ(look(button), c.whileDisabled) << c.name;
        // Enabled again first, so that the next look comes from the brightness setting alone.
        button->setEnabled(true);
        button->setBright(false);
        EXPECT_EQ(look(button), c.whileDisabled) << c.name << ": not bright";
        button->setBright(true);
        EXPECT_EQ(look(button), "normal") << c.name;
        // The next case puts its button at the same spot, so this one must leave or both would lie
        // under the finger.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ZoomsWhilePressedAndReturnsToItsOwnScale) {
    Button* button = makeButton();
    button->setPressedActionEnabled(true);
    button->setScale(2.0f);
    Touch* finger = Touch::create(0, Vec2(200, 200));
    finger->retain();  // it lives across frames, and every frame drains the pool
    send(EventTouch::Phase::BEGAN, finger);
    step(10);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.2f);
    send(EventTouch::Phase::ENDED, finger);
    // One frame only, so the second press comes while the button is still shrinking, somewhere
    // between 2.2 and 2.0. If that press took the current scale as its base, the zoom would end
    // above 2.2 and the last release would miss 2.0.
    step(1);
    // Pressed again on the way back: it grows from where it is towards the same target.
    send(EventTouch::Phase::BEGAN, finger);
    step(10);
    EXPECT_FLOAT_EQ(button->getScaleY(), 2.2f);
    send(EventTouch::Phase::ENDED, finger);
    step(10);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    finger->release();
    EXPECT_EQ(seen, "began ended click began ended click ");
}

TEST_F(ButtonTest, NineSliceModeSizesEveryPictureToTheButton) {
    Button* button = makeButton();
    button->setScale9Enabled(true);
    button->setCapInsets(Rect(16, 16, 4, 4));
    button->setContentSize(Size(150, 150));
    for (Scale9Sprite* picture : {button->getRendererNormal(), button->getRendererPressed(),
                                  button->getRendererDisabled()}) {
        EXPECT_TRUE(picture->isScale9Enabled());
        EXPECT_EQ(picture->getContentSize(), Size(150, 150));
        EXPECT_EQ(picture->getCapInsets(), Rect(16, 16, 4, 4));
        // Each picture sits in the middle of the button's box: 150 / 2 = 75.
        EXPECT_EQ(picture->getPosition(), Vec2(75, 75));
    }
    // A new picture keeps the set size; the touch area is the set size.
    ASSERT_TRUE(button->loadTextureNormal("pressed.png"));
    EXPECT_EQ(button->getContentSize(), Size(150, 150));
    // At 150 high the button reaches up to y = 275, so 270 hits it. At the pictures' own height of
    // 50 it would end at 225.
    press({200, 270});
    EXPECT_EQ(seen, "began ended click ");
}

TEST_F(ButtonTest, PicturesComeFromSheetFramesAndMissingOnesAreLogged) {
    // The frame is a 40 × 30 cut from a 100 × 50 file, so the size checked below shows that the
    // button measures the frame, not the file.
    SpriteFrame* frame = SpriteFrame::create("normal.png", Rect(0, 0, 40, 30));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "btn_pause.png");
    Button* button =
        Button::create("btn_pause.png", "btn_pause.png", "btn_pause.png", TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(40, 30));

    LogCapture capture;
    EXPECT_EQ(Button::create("missing.png", "", "", TextureResType::PLIST), nullptr);
    EXPECT_EQ(Button::create("missing.png"), nullptr);
    EXPECT_TRUE(capture.contains("missing.png"));
    // Emptied because the name is already in the log; the next check must find a line written by
    // loadTexturePressed().
    capture.clear();
    EXPECT_FALSE(button->loadTexturePressed("missing.png", TextureResType::PLIST));
    EXPECT_TRUE(capture.contains("missing.png"));
    // Compares pointers: after a failed load the pressed renderer still holds the very frame
    // registered above.
    EXPECT_EQ(button->getRendererPressed()->getSpriteFrame(), frame);
}

TEST_F(ButtonTest, KnowsTheNameOfTheNormalPictureItShows) {
    Button* button = makeButton();
    EXPECT_EQ(button->getNormalPicture(), "normal.png");
    ASSERT_TRUE(button->loadTextureNormal("pressed.png"));
    EXPECT_EQ(button->getNormalPicture(), "pressed.png");
    // A picture that failed to load changes nothing that shows.
    EXPECT_FALSE(button->loadTextureNormal("missing.png"));
    EXPECT_EQ(button->getNormalPicture(), "pressed.png");
    ASSERT_TRUE(button->loadTextureNormal(""));
    EXPECT_EQ(button->getNormalPicture(), "");
}

TEST_F(ButtonTest, TitleSitsInTheMiddleInItsFontSizeAndColour) {
    Button* button = makeButton();
    EXPECT_EQ(button->getTitleText(), "");
    // Size and colour are set before the text and must still hold once it is shown.
    button->setTitleFontSize(36);
    button->setTitleColor(Color3B(255, 127, 0));
    button->setTitleText("EQUIP");
    Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(button->getTitleText(), "EQUIP");
    EXPECT_EQ(title->getFontSize(), 36);
    EXPECT_EQ(title->getTextColor(), Color4B(255, 127, 0, 255));
    // The middle of 100 × 50. After the resize to 240 × 70 the title has to move to (120, 35)
    // without being set again.
    EXPECT_EQ(title->getPosition(), Vec2(50, 25));
    button->setContentSize(Size(240, 70));
    EXPECT_EQ(title->getPosition(), Vec2(120, 35));

    LogCapture capture;
    button->setTitleFontName("fonts/none.ttf");
    EXPECT_TRUE(capture.contains("fonts/none.ttf"));
    EXPECT_EQ(button->getTitleFontName(), "");
    EXPECT_EQ(title->getFontFile(), "");
}

}  // namespace
