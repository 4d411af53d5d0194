/*
 * Checks pictures that leave the normal path to the screen: render textures read back or shown as
 * nodes, screenshots saved to a file, and a scene redrawn after its GL context is replaced.
 * redOverGreen() supplies a picture that is not symmetric top to bottom, so a vertical flip shows.
 * Tests that use it draw a frame first, so the director already has a running scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

// Red over green: the bottom 8 rows of a 32 x 32 render texture are green, the rest red.
RenderTexture* redOverGreen() {
    RenderTexture* target = RenderTexture::create(32, 32);
    Sprite* red = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 32, 24));
    // A zero anchor places the sprite by its lower-left corner, so red covers y 8 to 31 and green,
    // left at the origin, y 0 to 7.
    red->setAnchorPoint(Vec2());
    red->setPosition(0, 8);
    Sprite* green = Sprite::createWithTexture(solidTexture(Color4B(0, 255, 0, 255), 32, 8));
    green->setAnchorPoint(Vec2());
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(red);
    target->drawNode(green);
    target->end();
    return target;
}

}  // namespace

TEST_F(RenderTest, RenderTextureGivesBackWhatWasDrawnIntoIt) {
    drawFrame(Scene::create());  // a frame is under way, as when a game draws into one
    RenderTexture* target = redOverGreen();
    Image image = target->newImage();
    ASSERT_EQ(image.getWidth(), 32);
    // Top row first: red at the top, green in the last 8 rows.
    EXPECT_EQ(hex(image.getPixel(5, 0)), hex(rgba(255, 0, 0)));
    // Rows 23 and 24 straddle the seam: y = 8, the lowest red row, is 31 - 8 = 23 counted from the
    // top.
    EXPECT_EQ(hex(image.getPixel(5, 23)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(image.getPixel(5, 24)), hex(rgba(0, 255, 0)));
    EXPECT_EQ(hex(image.getPixel(5, 31)), hex(rgba(0, 255, 0)));
}

TEST_F(RenderTest, RenderTextureSpriteShowsThePictureUpright) {
    drawFrame(Scene::create());
    RenderTexture* target = redOverGreen();
    target->setPosition(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(target);
    Image frame = drawFrame(scene);
    // The picture spans 100 to 131 both ways, green up to y = 107. This pixel catches a flip,
    // since it would then be red; the one at 120 is red either way, and 134 lies just above the
    // picture.
    EXPECT_EQ(hex(pixelAt(frame, 110, 104)), hex(rgba(0, 255, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 110, 120)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 110, 134)), hex(rgba(0, 0, 0)));
}

TEST_F(RenderTest, DrawingAfterARenderTextureGoesBackToTheScreen) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(0, 0, 255, 255)));
    sprite->setPosition(200, 50);
    scene->addChild(sprite);
    drawFrame(scene);
    redOverGreen();
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Had end() left the 32-pixel target's view in place, this width would be 32 and the blue
    // sprite could not be read back.
    EXPECT_EQ(renderer->getView().pixelWidth, kWidth);
    EXPECT_EQ(hex(pixelAt(renderer->readPixels(), 200, 50)), hex(rgba(0, 0, 255)));
}

TEST_F(RenderTest, ScreenshotFileEqualsTheFramebuffer) {
    Scene* scene = Scene::create();
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(
            Color4B(static_cast<uint8_t>(60 * i), 200, static_cast<uint8_t>(255 - 60 * i), 255)));
        // Rotation from 0 to 45 degrees and opacity from 255 down to 105 produce slanted edges and
        // blended colours, a harder comparison than flat squares.
        sprite->setPosition(40.0f + 60.0f * i, 100.0f);
        sprite->setRotation(15.0f * i);
        sprite->setOpacity(static_cast<uint8_t>(255 - 50 * i));
        scene->addChild(sprite);
    }
    Image framebuffer = drawFrame(scene);
    // scratchFolder() also makes the folder the resource root, which is why the file loads by its
    // bare name below.
    std::string path = scratchFolder() + "screenshot.png";
    ASSERT_TRUE(Director::getInstance()->getOpenGLView()->saveScreenshot(path));

    Image saved;
    ASSERT_TRUE(saved.initWithFile("screenshot.png"));
    // The sizes are compared first because equal byte vectors alone would not prove equal
    // dimensions.
    ASSERT_EQ(saved.getWidth(), framebuffer.getWidth());
    ASSERT_EQ(saved.getHeight(), framebuffer.getHeight());
    EXPECT_TRUE(saved.getPixels() == framebuffer.getPixels());
}

// Losing the context (as Android does) and making a new one must bring every picture back
// from the CPU side: textures, programs, and what render textures hold. Pictures read from
// files let go of their pixels once drawn and read the file again.
TEST_F(RenderTest, PicturesComeBackAfterTheContextIsRemade) {
    drawFrame(Scene::create());
    RenderTexture* target = redOverGreen();
    target->setPosition(100, 100);
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(0, 0, 255, 255)));
    sprite->setPosition(50, 50);
    std::vector<uint8_t> yellowPixels;
    for (int i = 0; i < 8 * 8; ++i) {
        yellowPixels.insert(yellowPixels.end(), {255, 255, 0, 255});
    }
    Image yellow;
    yellow.initWithRGBA(8, 8, std::move(yellowPixels), true);
    // This must precede addImage, as scratchFolder() sets the search path. The file also has to
    // stay until the last frame, because the texture is read from it again.
    ASSERT_TRUE(yellow.saveToPNG(scratchFolder() + "yellow.png"));
    Texture2D* fromFile = TextureCache::getInstance()->addImage("yellow.png");
    // Yellow keyed out: nothing shows.
    Texture2D* keyed = TextureCache::getInstance()->addImage("yellow.png", Color3B(255, 255, 0));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(keyed, nullptr);
    Sprite* filed = Sprite::createWithTexture(fromFile);
    filed->setPosition(200, 50);
    Sprite* hidden = Sprite::createWithTexture(keyed);
    hidden->setPosition(250, 50);
    Scene* scene = Scene::create();
    for (Node* node : std::initializer_list<Node*>{target, sprite, filed, hidden}) {
        scene->addChild(node);
    }
    Image before = drawFrame(scene);
    // Shows that the CPU copy is gone, so yellow in the second frame can come only from reloading
    // the file.
    EXPECT_TRUE(fromFile->getPixels().empty());
    EXPECT_EQ(hex(pixelAt(before, 200, 50)), hex(rgba(255, 255, 0)));
    EXPECT_EQ(hex(pixelAt(before, 250, 50)), hex(rgba(0, 0, 0)));

    unsigned generation = getGLGeneration();
    // The same size as the first window, so the two frames can be compared byte for byte.
    GLView* fresh = GLView::create("remade", kWidth, kHeight);
    ASSERT_NE(fresh, nullptr);
    ASSERT_GT(getGLGeneration(), generation);
    Director::getInstance()->setOpenGLView(fresh);
    // The scene is already running, so drawFrame keeps it and the same nodes and textures must
    // restore themselves.
    Image after = drawFrame(scene);
    EXPECT_TRUE(after.getPixels() == before.getPixels());
    // Equal frames could both lack a picture; these pixels confirm that the blue sprite and the
    // render texture are really there.
    EXPECT_EQ(hex(pixelAt(after, 50, 50)), hex(rgba(0, 0, 255)));
    EXPECT_EQ(hex(pixelAt(after, 110, 104)), hex(rgba(0, 255, 0)));
}
