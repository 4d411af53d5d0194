#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

// Pictures, programs and render textures are made without any GL context: game logic sizes
// and places them the same way whether or not a frame is ever drawn.
class HeadlessSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With a context present, the checks for a zero texture name and an unusable program would
        // no longer hold, so the setup stops here.
        ASSERT_FALSE(isGLReady());
        Image picture;
        ASSERT_TRUE(picture.initWithRGBA(12, 7, std::vector<uint8_t>(12 * 7 * 4, 200), false));
        ASSERT_TRUE(picture.saveToPNG(resources.prefix() + "tank.png"));
    }
    void TearDown() override {
        // The cache outlives a test, and the test that expects a texture count of 1 relies on its
        // starting empty.
        TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }

    // A folder of its own: CTest runs these tests side by side in separate processes.
    ResourceFolder resources;
};

}  // namespace

TEST_F(HeadlessSpriteTest, SizeComesFromThePicture) {
    Sprite* sprite = Sprite::create("tank.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 7));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture()->getName(), 0u);  // nothing to upload to
    sprite->setPosition(100, 100);
    // The anchor is the middle, so the box starts half a size before the position: 100 - 6 = 94
    // and 100 - 3.5 = 96.5.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(94, 96.5f, 12, 7));
    scene->addChild(sprite);
    step(2);
}

TEST_F(HeadlessSpriteTest, OnePictureFileIsOneTexture) {
    Sprite* first = Sprite::create("tank.png");
    // A sprite showing part of a picture shares the whole picture's texture; only its content size
    // follows the rectangle.
    Sprite* second = Sprite::create("tank.png", Rect(0, 0, 4, 3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(second->getContentSize(), Size(4, 3));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(HeadlessSpriteTest, MissingPictureGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    resources.write("broken.png", "\x89PNG but nothing more");
    for (const char* name : {"no-such.png", "broken.png"}) {
        LogCapture first;
        EXPECT_EQ(Sprite::create(name), nullptr);
        EXPECT_TRUE(first.contains(name)) << first.text();
        // A map lays the same picture dozens of times; its failure is told once.
        LogCapture again;
        EXPECT_EQ(Sprite::create(name), nullptr);
        EXPECT_TRUE(again.text().empty()) << again.text();
    }
    // Emptying the cache forgets failures too, so a mended file loads.
    ASSERT_TRUE(std::filesystem::copy_file(resources.path("tank.png"), resources.path("broken.png"),
                                           std::filesystem::copy_options::overwrite_existing));
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_NE(Sprite::create("broken.png"), nullptr);
}

TEST_F(HeadlessSpriteTest, FrameSwapsChangeTheSizeAndAreRecognised) {
    Sprite* sprite = Sprite::create("tank.png");
    // The frame is a 4 by 4 cut, rotated, moved by (1, 0) within an untrimmed size of 10 by 10.
    // The sprite must report 10 by 10, not the size of the cut.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(sprite->getTexture(), Rect(2, 2, 4, 4),
                                                          true, Vec2(1, 0), Size(10, 10));
    sprite->setSpriteFrame(trimmed);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    // The frame read back must carry the cut, the offset and the untrimmed size, so that setting
    // it again would give the same sprite.
    SpriteFrame* shown = sprite->getSpriteFrame();
    EXPECT_EQ(shown->getRect(), Rect(2, 2, 4, 4));
    EXPECT_EQ(shown->getOffset(), Vec2(1, 0));
    EXPECT_EQ(shown->getOriginalSize(), Size(10, 10));
}

TEST_F(HeadlessSpriteTest, ProgramsAndRenderTexturesExistWithoutAContext) {
    GLProgram* program =
        GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, "not even GLSL");
    EXPECT_NE(program, nullptr);  // compiled, and judged, at the first draw
    // use() reports failure instead of touching GL, so drawing code can call it and check the
    // result.
    EXPECT_FALSE(program->use());
    RenderTexture* target = RenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    // The clear colour is opaque red, so the pixel value of 0 below proves that the clear had no
    // effect either. The begin, draw and end sequence must still run through.
    target->beginWithClear(1, 0, 0, 1);
    target->drawNode(Sprite::create("tank.png"));
    target->end();
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(64, 32));
    EXPECT_EQ(target->newImage().getPixel(0, 0), 0u);  // nothing drawn: still transparent
}
