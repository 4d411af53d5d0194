#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/event/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

class FullscreenSwitchTest : public RenderTest {
protected:
    // The shared view is held for the whole test: full screen changes its size, which would
    // make the fixture open a fresh one.
    void press(SDL_Keycode key, Uint16 mod) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event = {};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
        }
        view->pollEvents();
    }

    // Whether every corner of what was drawn shows the scene: a frame larger than the surface
    // reads back black past the surface's edge.
    static bool coversTheFrame(const Image& frame, uint32_t colour) {
        const int right = frame.getWidth() - 1, top = frame.getHeight() - 1;
        return frame.getPixel(0, 0) == colour && frame.getPixel(right, 0) == colour &&
               frame.getPixel(0, top) == colour && frame.getPixel(right, top) == colour;
    }

    static Size windowSize(GLView* view) {
        int width = 0, height = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(view->getWindowID()), &width, &height);
        return Size(static_cast<float>(width), static_cast<float>(height));
    }

    GLView* view = nullptr;
};

TEST_F(FullscreenSwitchTest, F11AndAltEnterSwitchFullScreenAndNeverReachTheGame) {
    view = sharedView();
    std::vector<KeyCode> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&keys](KeyCode code, Event*) { keys.push_back(code); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ASSERT_FALSE(view->isFullscreen());
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(view->isFullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(keys.empty());
    press(SDLK_RETURN, KMOD_NONE);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::ENTER}) << "a plain Enter is the game's";
    view->setFullscreen(false);
}

TEST_F(FullscreenSwitchTest, F11TwiceDrawsTheWholePictureEachWayAndBringsTheWindowBack) {
    view = sharedView();
    Director* director = Director::getInstance();
    const Size windowed = director->getFrameSize();
    auto* scene = Scene::create();
    // Far larger than any screen, so that every pixel of any frame shows it.
    auto* cover = LayerColor::create(Color4B(200, 40, 40, 255), 20000, 20000);
    cover->setPosition(Vec2(-10000, -10000));
    scene->addChild(cover);
    const uint32_t red = rgba(200, 40, 40);
    ASSERT_TRUE(coversTheFrame(drawFrame(scene), red));

    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "into full screen" : "back to the window");
        press(SDLK_F11, KMOD_NONE);
        view->pollEvents();
        EXPECT_EQ(view->isFullscreen(), fullscreen);
        EXPECT_EQ(director->getFrameSize(), view->getFrameSize());
        // A window system that resized the window gives the GL its new buffers with the
        // next swap, as the game's next frame has them.
        drawFrame(scene);
        view->swapBuffers();
        Image frame = drawFrame(scene);
        EXPECT_EQ(Size(frame.getWidth(), frame.getHeight()), director->getFrameSize());
        EXPECT_TRUE(coversTheFrame(frame, red)) << "the picture is cut off";
    }
    EXPECT_EQ(director->getFrameSize(), windowed);
    EXPECT_EQ(windowSize(view), windowed);
}

}  // namespace
