/*
 * Checks the greying of a sprite in the drawn picture and its behaviour when the shader cannot be
 * built. One test draws the same tank frame twice, once treated, and compares the two at matching
 * points. Another runs the call against resource folders whose fragment shader is damaged in
 * different ways, and expects the sprite back without a program and a log line naming both files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "data/Util.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game_render/GameRenderTest.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

// Shift 24 gives red, 16 green and 8 blue. The result is an int so that callers can subtract two
// channels and get a negative number.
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
    // The sprites stand 240 apart at the same height, so equal offsets hit the same spot on both.
    // Nine steps each way give 81 points. A point that missed the wreck would show the backdrop,
    // whose green is 50 above its red, and fail.
    for (int dy = -20; dy <= 20; dy += 5) {
        for (int dx = -20; dx <= 20; dx += 5) {
            uint32_t original = pixelAt(frame, 200 + dx, 240 + dy);
            uint32_t grey = pixelAt(frame, 440 + dx, 240 + dy);
            EXPECT_NEAR(channel(grey, 24), channel(grey, 16), 2) << hex(grey);
            EXPECT_NEAR(channel(grey, 16), channel(grey, 8), 2) << hex(grey);
            // Shows that the frame has colour to lose; a tank that was grey from the start would
            // otherwise pass.
            if (std::abs(channel(original, 24) - channel(original, 8)) > 20) {
                ++colouredPixels;
            }
        }
    }
    EXPECT_GT(colouredPixels, 10);
}

TEST_F(GraySpriteDrawTest, AShaderThatDoesNotBuildLeavesTheWreckInColourAndNamesItsFiles) {
    auto shipped = [](const char* name) {
        std::ifstream file(std::string(KORVANE_RESOURCES) + "/" + name);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    };
    const std::string vertex = shipped("res/gray.vsh");
    const std::string fragment = shipped("res/gray.fsh");
    std::string garbled = fragment;
    // Flips the top bit of the middle third only: of 300 bytes, those from 100 to 199. An ASCII
    // 0x61 becomes 0xe1, while the text on either side stays readable.
    for (size_t i = garbled.size() / 3; i < 2 * garbled.size() / 3; ++i) {
        garbled[i] = static_cast<char>(garbled[i] ^ 0x80);
    }
    // No value means that the file is not written at all, which differs from a file written with
    // no content.
    const std::pair<const char*, std::optional<std::string>> damages[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"cut to half", fragment.substr(0, fragment.size() / 2)},
        {"garbled", garbled},
    };
    for (const auto& [what, damaged] : damages) {
        // A new folder for each round keeps the previous round's fragment shader from standing in
        // for a missing one.
        ResourceFolder folder;
        folder.write("res/gray.vsh", vertex);
        if (damaged) {
            folder.write("res/gray.fsh", *damaged);
        }
        Sprite* wreck = Sprite::createWithTexture(solidTexture(Color4B(200, 40, 40, 255)));
        LogCapture log;
        EXPECT_EQ(Util::graySprite(wreck), wreck) << what;
        // A failed build must leave no program state behind on the sprite, although the sprite
        // itself is still returned.
        EXPECT_EQ(wreck->getGLProgramState(), nullptr) << what;
        EXPECT_TRUE(log.contains("res/gray.vsh, res/gray.fsh cannot be built")) << what << "\n"
                                                                                << log.text();
    }
}

TEST_F(GraySpriteDrawTest, NoSpriteGivesNoSprite) {
    EXPECT_EQ(Util::graySprite(nullptr), nullptr);
}
