/*
 * Checks the size and inset arithmetic of nine-part sprites, and what happens when their picture
 * or frame is replaced or missing. The fixture saves a plain 36 by 20 picture, and the expected
 * numbers are derived from that size.
 */
#include <gtest/gtest.h>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

class Scale9SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Image pad;
        pad.initWithRGBA(36, 20, std::vector<uint8_t>(36 * 20 * 4, 255), false);
        pad.saveToPNG(resources.path("exp_hp_pad.png"));
    }

    ResourceFolder resources;
};

TEST_F(Scale9SpriteTest, InsetsReadEitherAsTheCentreOrAsBorders) {
    // The rectangle is the stretchable centre, measured from the top left. What remains are the
    // borders: right is 36 - 15 - 8 = 13 and bottom is 20 - 12 - 2 = 6.
    Scale9Sprite* pad = Scale9Sprite::create("exp_hp_pad.png", Rect(15, 12, 8, 2));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getOriginalSize(), Size(36, 20));
    EXPECT_EQ(pad->getContentSize(), Size(36, 20));
    EXPECT_EQ(pad->getInsetLeft(), 15);
    EXPECT_EQ(pad->getInsetTop(), 12);
    EXPECT_EQ(pad->getInsetRight(), 13);
    EXPECT_EQ(pad->getInsetBottom(), 6);
    // The order is left, top, right, bottom. The centre becomes 36 - 4 - 6 = 26 wide and 20 - 5 -
    // 7 = 8 high.
    pad->setInsets(4, 5, 6, 7);
    EXPECT_EQ(pad->getCapInsets(), Rect(4, 5, 26, 8));
    // No insets: the middle third; insets past the picture are kept inside it.
    pad->setCapInsets(Rect());
    EXPECT_EQ(pad->getInsetLeft(), 12);
    EXPECT_FLOAT_EQ(pad->getInsetBottom(), 20.0f / 3);
    // This centre would end at 30 + 20 = 50, beyond the width of 36, so the right border stops at
    // 0 instead of becoming -14.
    pad->setCapInsets(Rect(30, 4, 20, 4));
    EXPECT_EQ(pad->getInsetRight(), 0);
}

TEST_F(Scale9SpriteTest, ANewPictureKeepsASetSizeAndOtherwiseBringsItsOwn) {
    SpriteFrame* small = SpriteFrame::create("exp_hp_pad.png", Rect(0, 0, 10, 10));
    Scale9Sprite* natural = Scale9Sprite::create("exp_hp_pad.png");
    Scale9Sprite* sized = Scale9Sprite::create("exp_hp_pad.png");
    ASSERT_NE(natural, nullptr);
    ASSERT_NE(sized, nullptr);
    // Setting a preferred size is what tells the two sprites apart: from then on a new frame no
    // longer changes the content size.
    sized->setPreferredSize(Size(240, 260));
    EXPECT_TRUE(natural->setSpriteFrame(small));
    EXPECT_TRUE(sized->setSpriteFrame(small));
    EXPECT_EQ(natural->getContentSize(), Size(10, 10));
    EXPECT_EQ(sized->getContentSize(), Size(240, 260));
    // A null frame is refused with false, so callers can pass on a failed lookup.
    EXPECT_FALSE(sized->setSpriteFrame(nullptr));
}

TEST_F(Scale9SpriteTest, AMissingPictureOrFrameGivesNullAndALogLine) {
    for (bool byFrameName : {false, true}) {
        LogCapture capture;
        Scale9Sprite* pad = byFrameName ? Scale9Sprite::createWithSpriteFrameName("none.png")
                                        : Scale9Sprite::create("none.png");
        EXPECT_EQ(pad, nullptr);
        EXPECT_TRUE(capture.contains("none.png")) << capture.text();
    }
}

}  // namespace
