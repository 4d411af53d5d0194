/*
 * Checks where sprites land in the window and what colour they leave there: placement by anchor,
 * position and scale, drawing order, opacity, tint, flips, and rotated or trimmed frames. The
 * tests share one pattern: build a small scene of flat-coloured sprites, draw one frame through
 * the fixture and compare exact pixels, with a tolerance of one step where half-transparent
 * colours are rounded. Two parameterised groups take their cases from tables, one for placement
 * and one for orientation.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// A 2 x 2 texture whose quarters tell orientation apart: red top-left, green top-right,
// blue bottom-left, white bottom-right.
Texture2D* quartersTexture() {
    Image image;
    // The bytes run row by row from the top-left. Alpha is 255 throughout, so the premultiplied
    // flag changes no colour here.
    image.initWithRGBA(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
                       true);
    Texture2D* texture = Texture2D::createWithImage(image);
    // Without this, enlarging the 2 x 2 picture would blend neighbouring quarters and no sample
    // could be compared exactly.
    texture->setAliasTexParameters();
    return texture;
}

// The cases and quartersAround100 fill this by position, so the order of the fields matters.
struct Quarters {
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

// Reads the four quarters of a 20 x 20 sprite centred at (100, 100).
Quarters quartersAround100(const Image& frame) {
    // The sprite spans 90..110 both ways, so 95 and 105 fall near the middle of the 10-pixel
    // quarters.
    return {pixelAt(frame, 95, 105), pixelAt(frame, 105, 105), pixelAt(frame, 95, 95),
            pixelAt(frame, 105, 95)};
}

constexpr uint32_t kRed = rgba(255, 0, 0);
constexpr uint32_t kGreen = rgba(0, 255, 0);
constexpr uint32_t kBlue = rgba(0, 0, 255);
constexpr uint32_t kWhite = rgba(255, 255, 255);
constexpr uint32_t kBlack = rgba(0, 0, 0);

}  // namespace

// The box is half open: left and bottom belong to it, right and top are the first pixels beyond
// it.
struct PlacementCase {
    const char* name;
    Vec2 anchor;
    Vec2 position;
    float scale;
    // The box the sprite must cover, in window pixels.
    int left, bottom, right, top;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, CoversItsBoxAndNothingElse) {
    const PlacementCase& c = GetParam();
    Scene* scene = Scene::create();
    // Width and height differ, so mixing up the two axes would give the wrong box.
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 20, 10));
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    scene->addChild(sprite);
    Image frame = drawFrame(scene);

    // The scan takes in a border of 2 pixels around the box, which catches a sprite that is too
    // large as well as one that is moved. ASSERT stops at the first wrong pixel instead of
    // reporting hundreds.
    for (int y = c.bottom - 2; y < c.top + 2; ++y) {
        for (int x = c.left - 2; x < c.right + 2; ++x) {
            bool inside = x >= c.left && x < c.right && y >= c.bottom && y < c.top;
            ASSERT_EQ(hex(pixelAt(frame, x, y)), hex(inside ? kRed : kBlack))
                << "at " << x << ", " << y;
        }
    }
}

// The box follows from the 20 x 10 size: centred at (100, 50) gives 100 - 10 = 90 to 110 and 50 -
// 5 = 45 to 55. Doubled from (40, 40), it reaches 40 + 40 = 80 across and 40 + 20 = 60 up.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlacementCase{"centred", Vec2(0.5f, 0.5f), Vec2(100, 50), 1, 90, 45, 110, 55},
                      PlacementCase{"bottomLeft", Vec2(0, 0), Vec2(10, 20), 1, 10, 20, 30, 30},
                      PlacementCase{"topRight", Vec2(1, 1), Vec2(300, 200), 1, 280, 190, 300, 200},
                      PlacementCase{"doubled", Vec2(0, 0), Vec2(40, 40), 2, 40, 40, 80, 60}),
    CaseName());

TEST_F(RenderTest, HigherZDrawsOnTopWhateverTheOrderAdded) {
    Scene* scene = Scene::create();
    Sprite* top = Sprite::createWithTexture(solidTexture(Color4B(0, 255, 0, 255)));
    Sprite* bottom = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255)));
    top->setPosition(100, 100);
    bottom->setPosition(104, 100);
    // The sprite with the higher z is added first, so drawing in plain order of adding would put
    // red on top.
    scene->addChild(top, 2);
    scene->addChild(bottom, 1);
    Image frame = drawFrame(scene);
    // Green covers x 92..108 and red 96..112: both are at 102, where green must win, and only red
    // is at 110.
    EXPECT_EQ(hex(pixelAt(frame, 102, 100)), hex(kGreen));
    EXPECT_EQ(hex(pixelAt(frame, 110, 100)), hex(kRed));
}

TEST_F(RenderTest, ChildrenBelowZeroDrawUnderTheirParent) {
    Scene* scene = Scene::create();
    Sprite* parent = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255)));
    Sprite* under = Sprite::createWithTexture(solidTexture(Color4B(0, 0, 255, 255)));
    parent->setPosition(100, 100);
    // The child is as large as its parent and lies exactly on it, so blue would hide the red if
    // the child were drawn second.
    under->setPosition(8, 8);  // the parent's centre, in its own space
    parent->addChild(under, -1);
    scene->addChild(parent);
    EXPECT_EQ(hex(pixelAt(drawFrame(scene), 100, 100)), hex(kRed));
}

// Premultiplied colour over a blue layer: half red adds (128, 0, 0) to half the blue.
TEST_F(RenderTest, HalfOpacityBlendsThePremultipliedColour) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), kWidth, kHeight));
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255)));
    sprite->setPosition(50, 50);
    sprite->setOpacity(128);
    scene->addChild(sprite);
    uint32_t pixel = pixelAt(drawFrame(scene), 50, 50);
    // Red is 255 x 128 / 255 = 128, and the blue layer keeps 255 x (1 - 128 / 255) = 127. The
    // tolerance of 1 allows for rounding in the driver.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1) << hex(pixel);
    EXPECT_EQ(static_cast<int>((pixel >> 16) & 0xff), 0) << hex(pixel);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), 127, 1) << hex(pixel);
}

TEST_F(RenderTest, OpacityCascadesAndInvisibleParentsHideTheirChildren) {
    Scene* scene = Scene::create();
    Sprite* faded = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
    faded->setPosition(50, 50);
    faded->setOpacity(0);
    Sprite* child = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
    // This puts the child on the parent's centre, window point (50, 50). It is opaque white
    // itself, so the pixel stays black only if the parent's zero opacity reaches it.
    child->setPosition(8, 8);
    faded->addChild(child);
    Sprite* hidden = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
    hidden->setPosition(150, 50);
    hidden->setVisible(false);
    hidden->addChild(Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255))));
    scene->addChild(faded);
    scene->addChild(hidden);
    Image frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 50, 50)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 150, 50)), hex(kBlack));
}

TEST_F(RenderTest, ColourTintsTheTexture) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
    sprite->setPosition(50, 50);
    sprite->setColor(Color3B(0, 255, 0));
    scene->addChild(sprite);
    // The tint multiplies the texture channel by channel, so white under (0, 255, 0) leaves pure
    // green.
    EXPECT_EQ(hex(pixelAt(drawFrame(scene), 50, 50)), hex(kGreen));
}

// The flags say how the sprite is set up, and expected holds the quarters as seen in the window,
// not as stored in the texture.
struct FlipCase {
    const char* name;
    bool flipX, flipY, rotatedFrame;
    Quarters expected;
};

void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteOrientation : public RenderTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteOrientation, ShowsTheQuartersWhereTheyBelong) {
    const FlipCase& c = GetParam();
    Texture2D* texture = quartersTexture();
    Sprite* sprite = nullptr;
    if (c.rotatedFrame) {
        // The same picture stored turned clockwise: what shows at the top-left now sits at
        // the texture's top-right, and so on round.
        Image turned;
        turned.initWithRGBA(
            2, 2, {0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255}, true);
        Texture2D* turnedTexture = Texture2D::createWithImage(turned);
        turnedTexture->setAliasTexParameters();
        // The true marks the frame as stored rotated, so the sprite has to turn it back when
        // drawing.
        sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
            turnedTexture, Rect(0, 0, 2, 2), true, Vec2(), Size(2, 2)));
    } else {
        sprite = Sprite::createWithTexture(texture);
    }
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    sprite->setPosition(100, 100);
    // Ten times the 2 x 2 picture gives the 20 x 20 sprite that quartersAround100 reads.
    sprite->setScale(10);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    Quarters seen = quartersAround100(drawFrame(scene));
    EXPECT_EQ(hex(seen.topLeft), hex(c.expected.topLeft));
    EXPECT_EQ(hex(seen.topRight), hex(c.expected.topRight));
    EXPECT_EQ(hex(seen.bottomLeft), hex(c.expected.bottomLeft));
    EXPECT_EQ(hex(seen.bottomRight), hex(c.expected.bottomRight));
}

// A flip applies to the picture as shown, not as stored: the rotated frame flipped in x must look
// the same as the plain one flipped in x.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrientation,
    ::testing::Values(FlipCase{"plain", false, false, false, {kRed, kGreen, kBlue, kWhite}},
                      FlipCase{"flippedX", true, false, false, {kGreen, kRed, kWhite, kBlue}},
                      FlipCase{"flippedY", false, true, false, {kBlue, kWhite, kRed, kGreen}},
                      FlipCase{"rotatedFrame", false, false, true, {kRed, kGreen, kBlue, kWhite}},
                      FlipCase{
                          "rotatedFlippedX", true, false, true, {kGreen, kRed, kWhite, kBlue}}),
    CaseName());

TEST_F(RenderTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    // A 4 x 4 red picture trimmed out of a 20 x 20 original, pushed 5 right and 5 up.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 4, 4),
                                       Rect(0, 0, 4, 4), false, Vec2(5, 5), Size(20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // Layout goes by the untrimmed size, so anchors and positions do not depend on how much was
    // cut away.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    sprite->setAnchorPoint(Vec2());
    sprite->setPosition(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    Image shown = drawFrame(scene);
    // The trimmed box spans 13..17 from the sprite's corner.
    EXPECT_EQ(hex(pixelAt(shown, 115, 115)), hex(kRed));
    // The trimmed box starts at (20 - 4) / 2 + 5 = 13. If the offset were ignored it would cover
    // 8..12 and this pixel, the centre of the original, would be red.
    EXPECT_EQ(hex(pixelAt(shown, 110, 110)), hex(kBlack));
}

TEST_F(RenderTest, SpriteFromFileShowsThePictureWithPremultipliedAlpha) {
    // The call also makes the folder the only search path, so the sprite below can be loaded by
    // its bare name.
    std::string folder = scratchFolder();
    Image picture;
    // Straight alpha as picture files hold it: white at half coverage.
    std::vector<uint8_t> pixels(8 * 6 * 4);
    // Steps by 4, one RGBA pixel at a time.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 128;
    }
    picture.initWithRGBA(8, 6, pixels, false);
    ASSERT_TRUE(picture.saveToPNG(folder + "half-white.png"));

    Sprite* sprite = Sprite::create("half-white.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    sprite->setPosition(60, 60);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    uint32_t pixel = pixelAt(drawFrame(scene), 60, 60);
    // Premultiplied white is 255 x 128 / 255 = 128, and black beneath adds nothing. Straight alpha
    // drawn with the premultiplied blend would leave 255.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1) << hex(pixel);
}
