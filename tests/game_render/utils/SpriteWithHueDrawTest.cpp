#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game_render/GameRenderTest.h"
#include "utils/SpriteWithHue.h"

using namespace engine;

namespace {

constexpr float kThirdTurn = static_cast<float>(2 * 3.14159265358979323846 / 3);

int channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

void expectColour(uint32_t pixel, const std::array<int, 3>& rgb, int tolerance) {
    EXPECT_NEAR(channel(pixel, 24), rgb[0], tolerance) << hex(pixel);
    EXPECT_NEAR(channel(pixel, 16), rgb[1], tolerance) << hex(pixel);
    EXPECT_NEAR(channel(pixel, 8), rgb[2], tolerance) << hex(pixel);
}

class SpriteWithHueDrawTest : public GameRenderTest {
protected:
    // One solid square with the hue, over a plain backdrop; the pixel at its centre.
    uint32_t drawSquare(const Color4B& colour, float hue, uint8_t opacity = 255,
                        const Color4B& backdrop = Color4B(0, 0, 0, 255)) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(backdrop));
        SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solidTexture(colour));
        EXPECT_NE(sprite, nullptr);
        if (sprite == nullptr) {
            return 0;
        }
        sprite->setHue(hue);
        sprite->setOpacity(opacity);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        lastMatrix = sprite->getColorMatrix();
        return pixelAt(drawFrame(scene), 100, 100);
    }

    std::array<float, 9> lastMatrix{};
};

}  // namespace

TEST_F(SpriteWithHueDrawTest, NoTurnDrawsThePictureAsItIs) {
    expectColour(drawSquare(Color4B(200, 100, 50, 255), 0), {200, 100, 50}, 1);
}

TEST_F(SpriteWithHueDrawTest, AThirdOfATurnMovesEachChannelOn) {
    // The matrix goes to GL untransposed, so each channel lands where its row's column says.
    expectColour(drawSquare(Color4B(255, 0, 0, 255), kThirdTurn), {0, 255, 0}, 1);
    expectColour(drawSquare(Color4B(200, 100, 50, 255), kThirdTurn), {50, 200, 100}, 1);
}

TEST_F(SpriteWithHueDrawTest, AnyTurnDrawsTheMatrixColumnsTimesTheColour) {
    const std::array<int, 3> colour{180, 60, 120};
    uint32_t pixel = drawSquare(Color4B(colour[0], colour[1], colour[2], 255), 1.0f);
    std::array<int, 3> expected{};
    for (int j = 0; j < 3; ++j) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
            sum += lastMatrix[k * 3 + j] * colour[k];
        }
        expected[j] = static_cast<int>(std::lround(std::clamp(sum, 0.0f, 255.0f)));
    }
    EXPECT_NE(expected, colour);
    expectColour(pixel, expected, 2);
}

TEST_F(SpriteWithHueDrawTest, HalfOpacityLetsTheBackdropShowThroughHalf) {
    // (50, 200, 100) at 128/255 over white: colour x a + 255 x (1 - a).
    uint32_t pixel =
        drawSquare(Color4B(200, 100, 50, 255), kThirdTurn, 128, Color4B(255, 255, 255, 255));
    expectColour(pixel, {152, 227, 177}, 2);
}

TEST_F(SpriteWithHueDrawTest, TanksOfOneSkinLookApart) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(60, 110, 60, 255)));
    // The whole turns a tank gets in battle: 0 to 6 radians.
    for (int hue = 0; hue <= 6; ++hue) {
        SpriteWithHue* tank = SpriteWithHue::createWithSpriteFrameName("tank_skin_1_3_1.png");
        ASSERT_NE(tank, nullptr);
        tank->setHue(static_cast<float>(hue));
        tank->setPosition(50 + 90 * hue, 240);
        scene->addChild(tank);
    }
    Image frame = drawFrame(scene);
    EXPECT_TRUE(savePicture(frame, "tanks_with_hue"));
    // The backdrop, then every tank whatever its hue.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 2u);
    // Hue 0 and hue 3 (nearly half a turn) differ at the same spot of the body, in colour
    // but hardly in brightness.
    uint32_t plain = pixelAt(frame, 50 - 28, 240);
    uint32_t turned = pixelAt(frame, 50 + 90 * 3 - 28, 240);
    EXPECT_GT(std::abs(channel(plain, 8) - channel(turned, 8)), 40) << hex(plain) << hex(turned);
    auto sum = [](uint32_t p) { return channel(p, 24) + channel(p, 16) + channel(p, 8); };
    EXPECT_NEAR(sum(plain), sum(turned), 60) << hex(plain) << hex(turned);
}
