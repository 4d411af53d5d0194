/*
 * Checks on real pixels that a ghost added for a node stays where it was, the right way up, and
 * fades to nothing. The node moves off after its ghost is made, so one frame shows both apart.
 * Time is stepped by hand, so the fade does not hang on a real clock.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game_render/GameRenderTest.h"
#include "utils/ShadowUtil.h"

using namespace engine;

namespace {

// 20 x 20, red above and blue below, so a picture upside down shows.
Texture2D* twoToneTexture() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool top = y < 10;
            pixels.insert(pixels.end(), {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255), 255});
        }
    }
    Image image;
    image.initWithRGBA(20, 20, std::move(pixels), false);
    return Texture2D::createWithImage(image);
}

class ShadowUtilDrawTest : public GameRenderTest {};

}  // namespace

TEST_F(ShadowUtilDrawTest, TheGhostShowsTheNodeTheRightWayUpAndFades) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    Node* tank = Node::create();
    tank->setContentSize(Size(20, 20));
    tank->setPosition(200, 200);
    tank->addChild(Sprite::createWithTexture(twoToneTexture()));  // centred on the tank
    scene->addChild(tank);
    drawFrame(scene);
    Director* director = Director::getInstance();

    // This must come before the move: the ghost is expected at (200, 200), where the tank stands
    // at this call.
    ShadowUtil::addGhost(tank);
    tank->setPosition(400, 200);  // drives on; the ghost stays
    director->mainLoop(0.0f);
    Image frame = director->getRenderer()->readPixels();
    savePicture(frame, "ghost");
    // The picture spans 190 to 210 and y grows upwards, so 205 lies in its red half and 195 in its
    // blue one.
    EXPECT_EQ(pixelAt(frame, 200, 205), rgba(255, 0, 0)) << hex(pixelAt(frame, 200, 205));
    EXPECT_EQ(pixelAt(frame, 200, 195), rgba(0, 0, 255)) << hex(pixelAt(frame, 200, 195));
    EXPECT_EQ(pixelAt(frame, 400, 205), rgba(255, 0, 0));

    // 24 steps make 0.4 s, when red over black is near 128; 25 more pass 0.8 s, where nothing may
    // remain.
    for (int i = 0; i < 24; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    uint32_t half = pixelAt(director->getRenderer()->readPixels(), 200, 205);
    EXPECT_NEAR((half >> 24) & 0xff, 128, 4) << hex(half);
    for (int i = 0; i < 25; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_EQ(pixelAt(director->getRenderer()->readPixels(), 200, 205), rgba(0, 0, 0));
}
