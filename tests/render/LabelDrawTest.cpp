/*
 * Draws bitmap and TrueType labels into a frame and checks position, colour, shadow and batching
 * by reading pixels. Bitmap glyphs have known metrics and are probed at exact points; TrueType
 * shapes are judged by the brightest channels inside a box and by whether anything falls outside
 * it. Fonts are written to the resource folder before any label is created. Redraw tests change
 * the text and run the main loop again, since the scene from the first frame is still running.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/FixtureFonts.h"

using namespace engine;

namespace {

class LabelDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeFixtureBMFont(resources);
        writeFixtureTTF(resources);
    }

    // Draws `label` alone, its bottom-left corner at (x, y), over black or `background`.
    Image drawAlone(Label* label, float x, float y, Node* background = nullptr) {
        // With the anchor at zero, the position is the label's bottom-left corner rather than
        // another point of it.
        label->setAnchorPoint(Vec2());
        label->setPosition(x, y);
        Scene* scene = Scene::create();
        // Added before the label, so it is drawn underneath. Some tests pass a node holding a
        // second label here, to get both into one frame.
        if (background != nullptr) {
            scene->addChild(background);
        }
        scene->addChild(label);
        return drawFrame(scene);
    }

    ResourceFolder resources;
};

struct Channels {
    int r, g, b;
};

// Red sits in the top byte, followed by green and blue; the lowest byte is dropped.
Channels channels(uint32_t pixel) {
    return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
            static_cast<int>((pixel >> 8) & 0xff)};
}

// The brightest pixel of each channel over a box of the frame, and whether anything outside
// the box was drawn.
struct Survey {
    Channels brightest{0, 0, 0};
    bool outsideDrawn = false;
};

// The box includes its left and bottom edges and excludes right and top, so an empty box such as
// 0, 0, 0, 0 counts the whole frame as outside. The maxima are taken per channel and may come from
// different pixels. The outside check has meaning only over a black background, as any other
// colour would count as drawn.
Survey survey(const Image& frame, int left, int bottom, int right, int top) {
    Survey s;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            Channels c = channels(pixelAt(frame, x, y));
            bool inside = x >= left && x < right && y >= bottom && y < top;
            if (inside) {
                s.brightest = {std::max(s.brightest.r, c.r), std::max(s.brightest.g, c.g),
                               std::max(s.brightest.b, c.b)};
            } else if (c.r + c.g + c.b > 0) {
                s.outsideDrawn = true;
            }
        }
    }
    return s;
}

TEST_F(LabelDrawTest, BitmapGlyphsLandAtTheirMetricsInOneDrawCall) {
    Label* label = Label::createWithBMFont("fonts/fixture.fnt", "AB\n坦");
    ASSERT_NE(label, nullptr);
    Image frame = drawAlone(label, 100, 100);
    // The two lines hold three glyphs, and all of them must share a single batch.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
    // Line one's top is at 132: "A" covers x 100..108 and y 122..130, "B" x 109..117.
    EXPECT_EQ(hex(pixelAt(frame, 104, 126)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 113, 126)), hex(rgba(0, 255, 0)));
    // Column 108 is the gap between "A", which ends before it, and "B", which starts at 109. The
    // next probe, at y 131, lies above the glyph but still inside the line.
    EXPECT_EQ(hex(pixelAt(frame, 108, 126)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 104, 131)), hex(rgba(0, 0, 0)));
    // Line two's glyph fills 100..116 by 100..116.
    EXPECT_EQ(hex(pixelAt(frame, 108, 108)), hex(rgba(0, 0, 255)));
    EXPECT_EQ(hex(pixelAt(frame, 118, 108)), hex(rgba(0, 0, 0)));
}

TEST_F(LabelDrawTest, BitmapShadowAndTintFollowTheLabel) {
    Label* label = Label::createWithBMFont("fonts/fixture.fnt", "A");
    ASSERT_NE(label, nullptr);
    label->enableShadow(Color4B(0, 0, 0, 255), Vec2(4, -4));
    label->setColor(Color3B(128, 128, 128));
    Image frame = drawAlone(label, 100, 100,
                            LayerColor::create(Color4B(255, 255, 255, 255), kWidth, kHeight));
    // The glyph (100..108, 106..114) is half red; its black shadow shows right and below it.
    EXPECT_EQ(hex(pixelAt(frame, 102, 112)), hex(rgba(128, 0, 0)));
    // Moved by (4, -4), the shadow covers 104..112 by 102..110. Point (110, 103) is inside it but
    // clear of the glyph, and (114, 103) is clear of both, so the white backdrop shows. The
    // label's grey tint halves the red but leaves the backdrop alone.
    EXPECT_EQ(hex(pixelAt(frame, 110, 103)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 114, 103)), hex(rgba(255, 255, 255)));
}

TEST_F(LabelDrawTest, TrueTypeTextStaysInsideItsBoxInItsColour) {
    Label* label = Label::createWithTTF("Korvane", "fonts/sans.ttf", 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(0, 255, 0, 255));
    Size size = label->getContentSize();
    Image frame = drawAlone(label, 20, 30);
    // The casts drop any fraction of the size, so the box can be slightly smaller than the label's
    // own, which makes the outside check stricter.
    Survey s = survey(frame, 20, 30, 20 + static_cast<int>(size.width),
                      30 + static_cast<int>(size.height));
    EXPECT_GT(s.brightest.g, 240);
    EXPECT_EQ(s.brightest.r, 0);
    EXPECT_FALSE(s.outsideDrawn);
}

TEST_F(LabelDrawTest, TrueTypeShadowDrawsBehindAtItsOffset) {
    Label* label = Label::createWithTTF("I", "fonts/sans.ttf", 60);
    ASSERT_NE(label, nullptr);
    label->enableShadow(Color4B(255, 0, 0, 255), Vec2(12, 0));
    Size size = label->getContentSize();
    Image frame = drawAlone(label, 20, 30);
    // "I" is a narrow white stem; the red copy sits 12 to its right.
    Survey text = survey(frame, 20, 30, 20 + static_cast<int>(size.width),
                         30 + static_cast<int>(size.height));
    // This strip starts where the label's box ends and is as wide as the shadow's offset, so only
    // the shadow should reach it. White text would show up as green, which the red shadow does not
    // have.
    Survey beyond = survey(frame, 20 + static_cast<int>(size.width), 30,
                           32 + static_cast<int>(size.width), 30 + static_cast<int>(size.height));
    EXPECT_EQ(text.brightest.g, 255);
    EXPECT_EQ(beyond.brightest.r, 255);
    EXPECT_EQ(beyond.brightest.g, 0);
}

TEST_F(LabelDrawTest, TrueTypeLabelsSideBySideDrawInOneCallAndKeepTheirOwnText) {
    Label* left = Label::createWithTTF("Korvane", "fonts/sans.ttf", 40);
    Label* right = Label::createWithTTF("W", "fonts/sans.ttf", 40);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    left->setTextColor(Color4B(0, 255, 0, 255));
    right->setTextColor(Color4B(255, 0, 0, 255));
    // drawAlone places only the label it is given, so the second one needs its own anchor and
    // position.
    right->setAnchorPoint(Vec2());
    right->setPosition(220, 30);
    // A plain node draws nothing itself, so it adds no draw call to the count.
    Node* others = Node::create();
    others->addChild(right);
    Image before = drawAlone(left, 10, 30, others);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
    const int rightEnd = 220 + static_cast<int>(right->getContentSize().width);
    const int top = 30 + static_cast<int>(right->getContentSize().height);
    // The left box stops at 210, short of the second label at 220, so neither survey can pick up
    // the other label's colour.
    Survey leftBox = survey(before, 10, 30, 210, top);
    Survey rightBox = survey(before, 220, 30, rightEnd, top);
    EXPECT_GT(leftBox.brightest.g, 240);
    EXPECT_EQ(leftBox.brightest.r, 0);
    EXPECT_GT(rightBox.brightest.r, 240);
    EXPECT_EQ(rightBox.brightest.g, 0);

    // New text for one label leaves the other's picture as it was.
    left->setString("Ko");
    Director::getInstance()->mainLoop(0.0f);
    Image after = Director::getInstance()->getRenderer()->readPixels();
    for (int y = 30; y < top; ++y) {
        for (int x = 220; x < rightEnd; ++x) {
            // ASSERT stops at the first pixel that differs instead of reporting a failure for each
            // one in the box.
            ASSERT_EQ(pixelAt(after, x, y), pixelAt(before, x, y)) << x << ", " << y;
        }
    }
}

// Bitmap glyphs are drawn from the atlas that holds the TrueType text, so a row of both kinds
// is one batch, and each still shows its own pixels.
TEST_F(LabelDrawTest, BitmapAndTrueTypeTextInARowDrawInOneCall) {
    Label* bitmap = Label::createWithBMFont("fonts/fixture.fnt", "AB\n坦");
    Label* trueType = Label::createWithTTF("W", "fonts/sans.ttf", 40);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(trueType, nullptr);
    trueType->setTextColor(Color4B(0, 255, 0, 255));
    trueType->setAnchorPoint(Vec2());
    // The bitmap text ends at x = 116, well to the left of 200, so the two labels do not overlap
    // and each can be probed alone.
    trueType->setPosition(200, 30);
    Node* others = Node::create();
    others->addChild(trueType);
    Image frame = drawAlone(bitmap, 100, 100, others);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
    // Where the first test finds them.
    EXPECT_EQ(hex(pixelAt(frame, 104, 126)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 108, 108)), hex(rgba(0, 0, 255)));
    const int top = 30 + static_cast<int>(trueType->getContentSize().height);
    Survey box =
        survey(frame, 200, 30, 200 + static_cast<int>(trueType->getContentSize().width), top);
    EXPECT_GT(box.brightest.g, 240);
    // The bitmap text has a blue glyph, so blue in this box would mean that the wrong part of the
    // atlas was drawn here.
    EXPECT_EQ(box.brightest.b, 0);
}

TEST_F(LabelDrawTest, ChangedTextIsDrawnAgain) {
    Label* label = Label::createWithTTF("", "fonts/sans.ttf", 40);
    // An empty string still has to give a usable label, one that draws nothing until it gets text.
    ASSERT_NE(label, nullptr);
    Image empty = drawAlone(label, 20, 30);
    // The empty box turns the survey into a question about the whole frame: was anything drawn at
    // all?
    EXPECT_FALSE(survey(empty, 0, 0, 0, 0).outsideDrawn);
    label->setString("W");
    Director::getInstance()->mainLoop(0.0f);
    Image shown = Director::getInstance()->getRenderer()->readPixels();
    EXPECT_TRUE(survey(shown, 0, 0, 0, 0).outsideDrawn);
}

}  // namespace
