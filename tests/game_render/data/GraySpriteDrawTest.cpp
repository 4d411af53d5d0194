#include <gtest/gtest.h>

#include "data/Util.h"
#include "engine/2d/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game_render/GameRenderTest.h"

using namespace engine;

namespace {

int channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

class GraySpriteDrawTest : public GameRenderTest {};

}  // namespace

TEST_F(GraySpriteDrawTest, WreckOfATankDrawsInGreyWhereTheTankHadColour) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 90, 40, 255)));
    Sprite* tank = Sprite::createWithSpriteFrameName("tank_skin_1_3_1.png");
    Sprite* wreck = Sprite::createWithSpriteFrameName("tank_skin_1_3_1.png");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(Util::graySprite(wreck), wreck);
    tank->setPosition(200, 240);
    wreck->setPosition(440, 240);
    scene->addChild(tank);
    scene->addChild(wreck);
    Image frame = drawFrame(scene);
    savePicture(frame, "gray_sprite");

    // The tank's body is coloured; at the same spot the wreck has three equal channels.
    int colouredPixels = 0;
    for (int dy = -20; dy <= 20; dy += 5) {
        for (int dx = -20; dx <= 20; dx += 5) {
            uint32_t original = pixelAt(frame, 200 + dx, 240 + dy);
            uint32_t grey = pixelAt(frame, 440 + dx, 240 + dy);
            EXPECT_NEAR(channel(grey, 24), channel(grey, 16), 2) << hex(grey);
            EXPECT_NEAR(channel(grey, 16), channel(grey, 8), 2) << hex(grey);
            if (std::abs(channel(original, 24) - channel(original, 8)) > 20) {
                ++colouredPixels;
            }
        }
    }
    EXPECT_GT(colouredPixels, 10);
}

TEST_F(GraySpriteDrawTest, NoSpriteGivesNoSprite) {
    EXPECT_EQ(Util::graySprite(nullptr), nullptr);
}
