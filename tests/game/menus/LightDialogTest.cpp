#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "game/SceneTest.h"
#include "menus/CSwallowTouchLayer.h"
#include "menus/PopRateLayer.h"
#include "menus/TipLayer.h"
#include "support/ResourceFolder.h"
#include "utils/Joystick.h"

using engine::Vec2;

namespace {

class LightDialogTest : public SceneTest {
protected:
    // A stick under whatever the test lays over it, with its centre in the screen's middle.
    Joystick* addStick() {
        engine::Sprite* pad = engine::Sprite::createWithSpriteFrameName("ui_wasd_pad4.png");
        engine::Sprite* thumb = engine::Sprite::createWithSpriteFrameName("ui_wasd.png");
        Joystick* stick = Joystick::create(kMiddle, 60, thumb, pad, true, false);
        scene->addChild(stick);
        return stick;
    }
    bool stickTakes(Joystick* stick) {
        engine::Touch* finger = engine::Touch::create(0, kMiddle + Vec2(0, 30));
        send(engine::EventTouch::Phase::BEGAN, finger);
        bool moved = stick->getKnob() != kMiddle;
        send(engine::EventTouch::Phase::ENDED, finger);
        return moved;
    }

    const Vec2 kMiddle = Vec2(960, 720);
};

TEST_F(LightDialogTest, TheBackdropKeepsTouchesFromWhatLiesBelowWhileItShows) {
    Joystick* stick = addStick();
    ASSERT_TRUE(stickTakes(stick));
    CSwallowTouchLayer* backdrop = CSwallowTouchLayer::create(128);
    scene->addChild(backdrop);
    EXPECT_FALSE(stickTakes(stick));
    std::vector<engine::Node*> seen;
    backdrop->setSelectorAndTarget([&seen](engine::Node* node) { seen.push_back(node); }, scene);
    EXPECT_FALSE(stickTakes(stick));
    EXPECT_EQ(seen, std::vector<engine::Node*>{scene});
    backdrop->setVisible(false);
    EXPECT_TRUE(stickTakes(stick));
}

TEST_F(LightDialogTest, ATipHoldsTouchesBackOnlyWhenModal) {
    Joystick* stick = addStick();
    scene->addChild(TipLayer::create("Ready?", false));
    EXPECT_TRUE(stickTakes(stick));
    scene->addChild(TipLayer::create("Ready?", true));
    EXPECT_FALSE(stickTakes(stick));
}

// Also on the dialogs' plain pad, which stands in at the picture's size when the picture does
// not load.
TEST_F(LightDialogTest, RatingSwitchesTheOfferOffForGoodAndClosingLeavesItOn) {
    struct Case {
        int tag;
        bool withPicture;
        std::vector<std::string> hostCalls;
        bool offerAfter;
    };
    for (const Case& c : {Case{PopRateLayer::TAG_CLOSE, true, {}, true},
                          Case{PopRateLayer::TAG_RATE, true, {"RateHandle"}, false},
                          Case{PopRateLayer::TAG_CLOSE, false, {}, true},
                          Case{PopRateLayer::TAG_RATE, false, {"RateHandle"}, false}}) {
        SCOPED_TRACE(std::to_string(c.tag) + (c.withPicture ? " on the picture" : " without"));
        settings.store()->setBoolForKey("record_show_poprate", true);
        AppConfig::getInstance()->init();
        host->calls.clear();
        Joystick* stick = addStick();
        // Every file of the dialog but the pad's picture.
        std::optional<ResourceFolder> withoutPicture;
        if (!c.withPicture) {
            withoutPicture.emplace();
            for (const char* file : {"res/ui_btn_rate.png", "res/ui_btn_rate_close.png",
                                     "fonts/tank_font_72.fnt", "fonts/tank_font_72.png"}) {
                withoutPicture->write(file, content::readText(file));
            }
        }
        PopRateLayer* dialog = PopRateLayer::create();
        withoutPicture.reset();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog);
        engine::Node* pad = dialog->getChildren().at(1);
        EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(pad) == nullptr, c.withPicture);
        EXPECT_EQ(pad->getContentSize(), engine::Size(720, 470));
        EXPECT_FLOAT_EQ(pad->getScale(), 0);
        run(0.2f);
        EXPECT_FLOAT_EQ(pad->getScale(), 1);
        EXPECT_FALSE(stickTakes(stick));
        dialog->retain();  // the scene held the last reference, and the dialog is checked after
        tap(pad->getChildByTag(c.tag));
        EXPECT_EQ(host->methods(), c.hostCalls);
        EXPECT_EQ(dialog->getParent(), nullptr);
        dialog->release();
        EXPECT_EQ(AppConfig::getInstance()->isPopRateEnabled(), c.offerAfter);
        EXPECT_EQ(settings.store()->getBoolForKey("record_show_poprate", true), c.offerAfter);
        EXPECT_EQ(audio->calls.back().rfind("playEffect sounds/sa_button.mp3", 0), 0u);
        stick->removeFromParent();
    }
}

// The caption is painted into the dialog's picture, the rate button laid over it by the game:
// no letter may touch the button or show through the clear rim around its outline.
TEST_F(LightDialogTest, TheRateCaptionEndsClearAboveTheRateButton) {
    PopRateLayer* dialog = PopRateLayer::create();
    scene->addChild(dialog);
    engine::Node* pad = dialog->getChildren().at(1);
    engine::Node* button = pad->getChildByTag(PopRateLayer::TAG_RATE);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile("res/ui_rate_pad.png"));
    ASSERT_EQ(picture.getHeight(), static_cast<int>(pad->getContentSize().height));

    constexpr int kClearance = 6;
    const engine::Size size = button->getContentSize();
    const int left = static_cast<int>(button->getPositionX() - size.width / 2) - kClearance;
    const int right = static_cast<int>(button->getPositionX() + size.width / 2) + kClearance;
    // Picture rows count from the top, the pad's y from the bottom.
    const int top = picture.getHeight() -
                    static_cast<int>(button->getPositionY() + size.height / 2) - kClearance;
    const int bottom = picture.getHeight() -
                       static_cast<int>(button->getPositionY() - size.height / 2) + kClearance;
    int inked = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The pad is a pale cream; the caption's letters are a dark slate.
            inked += ((picture.getPixel(x, y) >> 16) & 0xff) < 180 ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0) << "caption pixels within " << kClearance << " px of the rate button";
}

}  // namespace
