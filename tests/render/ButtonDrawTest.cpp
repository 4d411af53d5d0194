/*
 * Builds buttons from solid-colour PNGs and reads single pixels back to learn which look is on
 * show. The images go into a resource folder first, because the buttons load them by name. One
 * frame is drawn through the fixture; after that the state changes through dispatched touch events
 * or through disabling, and each check runs the main loop once more on the same scene before it
 * reads.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "render/RenderFixture.h"
#include "support/ResourceFolder.h"

using namespace engine;
using engine::ui::Button;

namespace {

void saveSolid(const ResourceFolder& folder, const std::string& name, const Color4B& color) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 40 * 20; ++i) {
        // One RGBA group per pixel brings the buffer to 40 x 20 x 4 = 3200 bytes, matching the
        // size passed to initWithRGBA.
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    Image image;
    image.initWithRGBA(40, 20, std::move(pixels), false);
    image.saveToPNG(folder.path(name));
}

void touch(EventTouch::Phase phase, Touch* finger) {
    EventTouch event(phase, finger);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// The loop has to run before the read, since a changed look reaches the pixels only when a frame
// is drawn with it.
uint32_t nextFrameAt(int x, int y) {
    Director::getInstance()->mainLoop(0.0f);
    return pixelAt(Director::getInstance()->getRenderer()->readPixels(), x, y);
}

TEST_F(RenderTest, ButtonShowsEachLookItHasAndGreysTheNormalOneForAMissingDisabledLook) {
    ResourceFolder resources;
    saveSolid(resources, "red.png", Color4B(255, 0, 0, 255));
    saveSolid(resources, "green.png", Color4B(0, 255, 0, 255));
    saveSolid(resources, "blue.png", Color4B(0, 0, 255, 255));
    Button* full = Button::create("red.png", "green.png", "blue.png");
    Button* plain = Button::create("red.png");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(plain, nullptr);
    full->setPosition(100, 100);
    plain->setPosition(200, 100);
    Scene* scene = Scene::create();
    scene->addChild(full);
    scene->addChild(plain);
    Image frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 100, 100)), hex(rgba(255, 0, 0)));

    Touch* finger = Touch::create(0, Vec2(100, 100));
    finger->retain();  // it lives across frames, and every frame drains the pool
    touch(EventTouch::Phase::BEGAN, finger);
    EXPECT_EQ(hex(nextFrameAt(100, 100)), hex(rgba(0, 255, 0)));
    touch(EventTouch::Phase::ENDED, finger);
    finger->release();
    EXPECT_EQ(hex(nextFrameAt(100, 100)), hex(rgba(255, 0, 0)));

    full->setEnabled(false);
    plain->setEnabled(false);
    EXPECT_EQ(hex(nextFrameAt(100, 100)), hex(rgba(0, 0, 255)));
    // This button was given only red.png, so its disabled look is that image at about half
    // strength: 255 becomes 128 and the zero channels stay 0.
    EXPECT_EQ(hex(nextFrameAt(200, 100)), hex(rgba(128, 0, 0)));
}

}  // namespace
