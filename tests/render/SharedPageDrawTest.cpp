#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/FixtureFonts.h"
#include "support/SheetFixture.h"

using namespace engine;

namespace {

// "pad.png": 8 x 8, its left half magenta and its right half yellow.
void writePad(const ResourceFolder& folder) {
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels[(y * 8 + x) * 4 + (x < 4 ? 1 : 2)] = 0;
        }
    }
    Image pad;
    pad.initWithRGBA(8, 8, std::move(pixels), false);
    pad.saveToPNG(folder.path("pad.png"));
}

class SharedPageDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSheetFixture(resources.prefix());
        writePad(resources);
        writeFixtureBMFont(resources);
    }

    template <typename NodeType>
    NodeType* place(Scene* scene, NodeType* node, float x, float y) {
        node->setAnchorPoint(Vec2());
        node->setPosition(x, y);
        scene->addChild(node);
        return node;
    }

    ResourceFolder resources;
};

// A HUD lays frames of its sheet, pictures of their own, text and shades over one another;
// on the shared page they all come from one texture, so overlapping costs no extra call.
TEST_F(SharedPageDrawTest, SheetFramesPicturesTextAndFlatColourDrawInOneCall) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesOnSharedPage("sheet.plist"));
    ASSERT_NE(frames->addPictureOnSharedPage("pad.png"), nullptr);

    Scene* scene = Scene::create();
    place(scene, Sprite::createWithSpriteFrameName("plain.png"), 40, 40);
    place(scene, LayerColor::create(Color4B(0, 0, 255, 255), 30, 30), 50, 42);
    place(scene, Sprite::create("pad.png"), 70, 50);
    place(scene, Label::createWithBMFont("fonts/fixture.fnt", "A"), 60, 56);
    place(scene, Sprite::createWithSpriteFrameName("turned.png"), 20, 60);
    place(scene, Sprite::create("pad.png", Rect(4, 0, 4, 8)), 100, 100);
    Scale9Sprite* stretched = Scale9Sprite::create("pad.png", Rect(2, 2, 4, 4));
    ASSERT_NE(stretched, nullptr);
    stretched->setContentSize(Size(24, 8));
    place(scene, stretched, 140, 100);
    Image frame = drawFrame(scene);

    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
    // The frame's top half red and bottom half green, the shade over its right end.
    EXPECT_EQ(hex(pixelAt(frame, 42, 46)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 42, 41)), hex(rgba(0, 255, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 54, 46)), hex(rgba(0, 0, 255)));
    // The picture over the shade, magenta then yellow.
    EXPECT_EQ(hex(pixelAt(frame, 71, 54)), hex(rgba(255, 0, 255)));
    EXPECT_EQ(hex(pixelAt(frame, 76, 54)), hex(rgba(255, 255, 0)));
    // The glyph "A" (a red block 2 below the line's top) over the shade.
    EXPECT_EQ(hex(pixelAt(frame, 64, 66)), hex(rgba(255, 0, 0)));
    // The turned frame upright again: 16 x 8, red on top.
    EXPECT_EQ(hex(pixelAt(frame, 25, 66)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 25, 61)), hex(rgba(0, 255, 0)));
    // Part of the picture shows only that part; the stretched one keeps its two halves.
    EXPECT_EQ(hex(pixelAt(frame, 101, 104)), hex(rgba(255, 255, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 104, 104)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 141, 104)), hex(rgba(255, 0, 255)));
    EXPECT_EQ(hex(pixelAt(frame, 162, 104)), hex(rgba(255, 255, 0)));
}

}  // namespace
