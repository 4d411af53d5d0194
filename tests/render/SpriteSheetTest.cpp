/*
 * Loads a small sprite sheet from disk and checks that frames stored plain, rotated and trimmed
 * all show as the original pictures would. Each test gets the sheet written into its scratch
 * folder and loaded into the frame and texture caches, and the caches are emptied afterwards so
 * that nothing carries over to another test.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/SheetFixture.h"

using namespace engine;

namespace {

constexpr uint32_t kRed = rgba(255, 0, 0);
constexpr uint32_t kGreen = rgba(0, 255, 0);
constexpr uint32_t kBlue = rgba(0, 0, 255);
constexpr uint32_t kBlack = rgba(0, 0, 0);

class SpriteSheetTest : public RenderTest {
protected:
    void SetUp() override {
        // The base goes first because loading the sheet's texture needs the GL view. The scratch
        // folder then becomes the search path, which is how the bare file names below are found.
        RenderTest::SetUp();
        writeSheetFixture(scratchFolder());
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
        // Crisp sampling, so that edge pixels show exact colours.
        TextureCache::getInstance()->getTextureForKey("sheet.png")->setAliasTexParameters();
    }
    void TearDown() override {
        // The caches are emptied before the base detaches the view.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        RenderTest::TearDown();
    }

    // The frame drawn four times its size, centred on `at`.
    static Sprite* place(Scene* scene, const char* frame, const Vec2& at) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        // Four window pixels for each picture pixel leave room to sample beside an edge without
        // landing on it.
        sprite->setScale(4);
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(SpriteSheetTest, RotatedFramesShowUprightAndTrimmedOnesSitWhereTheyWereCut) {
    Scene* scene = Scene::create();
    place(scene, "plain.png", Vec2(60, 60));      // covers 28..92 × 44..76
    place(scene, "turned.png", Vec2(60, 160));    // covers 28..92 × 144..176
    place(scene, "trimmed.png", Vec2(240, 120));  // 64 × 64 around it; the square inside
    Image frame = drawFrame(scene);

    // The plain and the turned frame hold the same picture, so both must pass the same checks: red
    // above the centre line, green below it.
    for (int y : {60, 160}) {
        EXPECT_EQ(hex(pixelAt(frame, 40, y + 10)), hex(kRed)) << "top half at y " << y;
        EXPECT_EQ(hex(pixelAt(frame, 80, y + 10)), hex(kRed)) << "top half at y " << y;
        EXPECT_EQ(hex(pixelAt(frame, 40, y - 10)), hex(kGreen)) << "bottom half at y " << y;
        EXPECT_EQ(hex(pixelAt(frame, 80, y - 10)), hex(kGreen)) << "bottom half at y " << y;
        EXPECT_EQ(hex(pixelAt(frame, 95, y)), hex(kBlack)) << "beside it at y " << y;
    }
    // The square covers node (6..14, 2..10) of the 16 × 16 picture: window 232..264 × 96..128.
    EXPECT_EQ(hex(pixelAt(frame, 234, 98)), hex(kBlue));
    EXPECT_EQ(hex(pixelAt(frame, 262, 126)), hex(kBlue));
    // The 64 x 64 box starts at (208, 88), so the square's left edge is 208 + 6 x 4 = 232 and its
    // bottom 88 + 2 x 4 = 96. The blue samples lie just inside the square's corners and the black
    // ones 3 pixels beyond its four sides.
    EXPECT_EQ(hex(pixelAt(frame, 229, 112)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 267, 112)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 248, 131)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 248, 93)), hex(kBlack));
}

}  // namespace
