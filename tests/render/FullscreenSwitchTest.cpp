#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/event/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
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

}  // namespace
