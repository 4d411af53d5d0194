#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        Scene* scene = Scene::create();
        scene->schedule([this](float dt) { steps.push_back(dt); }, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    int launches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    std::vector<float> steps;
};

void pushWindowEvent(GLView* view, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(view->getWindow());
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

}  // namespace

TEST_F(RenderTest, FocusLossAndReturnCallTheEntriesOnceEach) {
    GLView* view = sharedView();
    view->pollEvents();  // whatever the window said about itself when it opened
    CountingApplication application;
    application.attachView(view);
    // Losing focus and being minimised are one trip to the background, and back.
    pushWindowEvent(view, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(view, SDL_WINDOWEVENT_MINIMIZED);
    view->pollEvents();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 0);
    pushWindowEvent(view, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(view, SDL_WINDOWEVENT_FOCUS_GAINED);
    view->pollEvents();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
    view->setLifecycleListener(nullptr);
}

TEST_F(RenderTest, QuitRequestEndsTheLoopCleanly) {
    CountingApplication application;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(application.run(Application::RunOptions()), 0);
    EXPECT_EQ(application.launches, 1);
    EXPECT_EQ(application.steps.size(), 1u);
}

TEST_F(RenderTest, FrameLimitWithFixedStepsEndsWithAScreenshot) {
    CountingApplication application;
    Application::RunOptions options;
    options.maxFrames = 3;
    options.fixedDt = true;
    options.unpaced = true;
    options.screenshotPath = scratchFolder() + "last-frame.png";
    std::filesystem::remove(options.screenshotPath);
    EXPECT_EQ(application.run(options), 0);
    float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    EXPECT_EQ(application.steps, (std::vector<float>{interval, interval, interval}));
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
}
