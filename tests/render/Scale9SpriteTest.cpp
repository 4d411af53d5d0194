#include <gtest/gtest.h>

#include <functional>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

// A 12 × 12 pad with 4-pixel caps. Each corner is a checkerboard of white and its own colour,
// so a scaled corner shows at once; the edges and the centre are flat colours.
constexpr int kPad = 12;
constexpr uint32_t kCornerColours[4] = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255),
                                        rgba(255, 0, 255)};  // TL, TR, BL, BR
constexpr uint32_t kWhite = rgba(255, 255, 255);
constexpr uint32_t kAcross = rgba(0, 128, 128);   // top and bottom edges
constexpr uint32_t kUpright = rgba(128, 128, 0);  // left and right edges
constexpr uint32_t kCentre = rgba(64, 64, 64);

// The pad's pixel at (x, y) from its top-left corner.
uint32_t padPixel(int x, int y) {
    bool capX = x < 4 || x >= 8;
    bool capY = y < 4 || y >= 8;
    if (capX && capY) {
        int corner = (x < 4 ? 0 : 1) + (y < 4 ? 0 : 2);
        return (x + y) % 2 == 0 ? kCornerColours[corner] : kWhite;
    }
    return capY ? kAcross : capX ? kUpright : kCentre;
}

// `width` × `height` straight RGBA, `pixel(x, y)` from the top-left; transparent outside.
Image picture(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixel(x, y);
            bytes.insert(bytes.end(), {static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                                       static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
        }
    }
    Image image;
    image.initWithRGBA(width, height, std::move(bytes), false);
    return image;
}

Texture2D* crisp(const Image& image) {
    Texture2D* texture = Texture2D::createWithImage(image);
    texture->setAliasTexParameters();
    return texture;
}

// The pad as one crisp texture, with its 4-pixel caps.
Scale9Sprite* crispPad() {
    Texture2D* texture = crisp(picture(kPad, kPad, padPixel));
    return Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, kPad, kPad)), Rect(4, 4, 4, 4));
}

class Scale9Test : public RenderTest {
protected:
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        RenderTest::TearDown();
    }

    Image draw(Scale9Sprite* pad, const Vec2& at, const Size& size) {
        pad->setAnchorPoint(Vec2());
        pad->setPosition(at);
        pad->setContentSize(size);
        Scene* scene = Scene::create();
        scene->addChild(pad);
        return drawFrame(scene);
    }

    ResourceFolder resources;
};

struct SourceCase {
    const char* name;
    // Makes the pad sprite, to be drawn with its origin at `at` and its size `size`, so that
    // the pad's own pixels always cover 60 × 40 from (100, 100).
    std::function<Scale9Sprite*(const ResourceFolder&)> make;
    Vec2 at;
    Size size;
};

// Names the case in the test list instead of printing its bytes, which change with every build.
void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.name;
}

class Scale9Sources : public Scale9Test, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(Scale9Sources, CornersKeepTheirPixelsWhileEdgesAndCentreStretch) {
    const SourceCase& c = GetParam();
    Scale9Sprite* pad = c.make(resources);
    ASSERT_NE(pad, nullptr);
    Image frame = draw(pad, c.at, c.size);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
    // Corner pixel (x, y) of the pad appears at (100 + x, 139 - y) and its mirror images.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "corner pixel " << x << ", " << y);
            EXPECT_EQ(hex(pixelAt(frame, 100 + x, 139 - y)), hex(padPixel(x, y)));
            EXPECT_EQ(hex(pixelAt(frame, 156 + x, 139 - y)), hex(padPixel(8 + x, y)));
            EXPECT_EQ(hex(pixelAt(frame, 100 + x, 103 - y)), hex(padPixel(x, 8 + y)));
            EXPECT_EQ(hex(pixelAt(frame, 156 + x, 103 - y)), hex(padPixel(8 + x, 8 + y)));
        }
    }
    EXPECT_EQ(hex(pixelAt(frame, 130, 138)), hex(kAcross));
    EXPECT_EQ(hex(pixelAt(frame, 130, 101)), hex(kAcross));
    EXPECT_EQ(hex(pixelAt(frame, 102, 120)), hex(kUpright));
    EXPECT_EQ(hex(pixelAt(frame, 158, 120)), hex(kUpright));
    EXPECT_EQ(hex(pixelAt(frame, 130, 120)), hex(kCentre));
    EXPECT_EQ(hex(pixelAt(frame, 99, 120)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 160, 120)), hex(rgba(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scale9Sources,
    ::testing::Values(
        SourceCase{"file",
                   [](const ResourceFolder& folder) {
                       picture(kPad, kPad, padPixel).saveToPNG(folder.path("pad.9.png"));
                       Scale9Sprite* pad = Scale9Sprite::create("pad.9.png", Rect(4, 4, 4, 4));
                       if (pad != nullptr) {
                           pad->getSpriteFrame()->getTexture()->setAliasTexParameters();
                       }
                       return pad;
                   },
                   Vec2(100, 100), Size(60, 40)},
        SourceCase{"rotatedFrame",
                   [](const ResourceFolder&) {
                       // Stored turned clockwise, behind a 3-pixel strip of another picture.
                       Texture2D* sheet = crisp(picture(15, kPad, [](int x, int y) {
                           return x < 3 ? rgba(255, 255, 0) : padPixel(y, kPad - 1 - (x - 3));
                       }));
                       SpriteFrameCache::getInstance()->addSpriteFrame(
                           SpriteFrame::createWithTexture(sheet, Rect(3, 0, kPad, kPad), true,
                                                          Vec2(), Size(kPad, kPad)),
                           "pad.png");
                       return Scale9Sprite::createWithSpriteFrameName("pad.png", Rect(4, 4, 4, 4));
                   },
                   Vec2(100, 100), Size(60, 40)},
        SourceCase{"trimmedFrame",
                   [](const ResourceFolder&) {
                       // The pad trimmed out of a 14 × 14 original with a blank 1-pixel rim; the
                       // insets count the rim.
                       SpriteFrame* frame = SpriteFrame::createWithTexture(
                           crisp(picture(kPad, kPad, padPixel)), Rect(0, 0, kPad, kPad), false,
                           Vec2(), Size(14, 14));
                       return Scale9Sprite::createWithSpriteFrame(frame, Rect(5, 5, 4, 4));
                   },
                   Vec2(99, 99), Size(62, 42)}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

TEST_F(Scale9Test, BelowTwoCornersTheCornersShrinkTogether) {
    Scale9Sprite* pad = crispPad();
    ASSERT_NE(pad, nullptr);
    Image frame = draw(pad, Vec2(100, 100), Size(4, 40));
    // Half-width corners meet in the middle, each on its own side, with no edge between.
    for (int x = 100; x < 104; ++x) {
        uint32_t top = pixelAt(frame, x, 138);
        EXPECT_TRUE(top == kWhite || top == kCornerColours[x < 102 ? 0 : 1])
            << hex(top) << " at " << x;
    }
    EXPECT_EQ(hex(pixelAt(frame, 104, 120)), hex(rgba(0, 0, 0)));
}

TEST_F(Scale9Test, WithoutSlicingThePictureStretchesWhole) {
    Scale9Sprite* pad = crispPad();
    ASSERT_NE(pad, nullptr);
    pad->setScale9Enabled(false);
    Image frame = draw(pad, Vec2(100, 100), Size(120, 120));
    // Each picture pixel is now 10 × 10: the top-left corner square spans 100..140.
    EXPECT_EQ(hex(pixelAt(frame, 105, 215)), hex(kCornerColours[0]));
    EXPECT_EQ(hex(pixelAt(frame, 115, 215)), hex(kWhite));
    EXPECT_EQ(hex(pixelAt(frame, 145, 215)), hex(kAcross));
}

}  // namespace
