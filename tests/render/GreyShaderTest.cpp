/*
 * Draws a solid-coloured sprite through the grey shader over white and compares the pixel at the
 * sprite's position with a value worked out by hand. The fixture points the shared file search at
 * the build's resources for the length of each test, because the shader files are loaded by name.
 * One test checks the weighting of the colours, the other the blending of a half-transparent
 * sprite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

// The game's grey shader, from the build's generated resources, drawn over a white backdrop.
class GreyShaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // FileUtils is a shared instance, so its paths are kept here and put back in TearDown;
        // otherwise later tests would search the wrong folders.
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        RenderTest::TearDown();
    }

    uint32_t drawGrey(const Color4B& colour) {
        GLProgram* program = GLProgram::createWithFilenames("res/gray.vsh", "res/gray.fsh");
        EXPECT_NE(program, nullptr) << "the grey shader does not build";
        // Without a program the helper returns 0, so the caller's channel checks fail too and
        // nothing is drawn with a null program.
        if (!program)
            return 0;
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        Sprite* sprite = Sprite::createWithTexture(solidTexture(colour));
        sprite->setPosition(50, 50);
        sprite->setGLProgram(program);
        scene->addChild(sprite);
        return pixelAt(drawFrame(scene), 50, 50);
    }

    std::vector<std::string> saved;
};

// Shifts 24, 16 and 8 pick red, green and blue; the lowest byte is left out of these checks.
int channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

}  // namespace

TEST_F(GreyShaderTest, TurnsColoursGreyByTheirLuminance) {
    // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2
    uint32_t pixel = drawGrey(Color4B(200, 100, 50, 255));
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(channel(pixel, shift), 124, 2) << hex(pixel);
}

TEST_F(GreyShaderTest, KeepsTheAlphaSoTheBackdropShowsThrough) {
    // Half of grey 124, premultiplied, over half of the white backdrop: about 62 + 127.
    uint32_t pixel = drawGrey(Color4B(200, 100, 50, 128));
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(channel(pixel, shift), 189, 3) << hex(pixel);
}
