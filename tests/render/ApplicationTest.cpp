/*
 * Drives the application through its run loop and through window events put on SDL's own queue,
 * then checks what it reported, drew or saved. Lifecycle tests attach an application to the
 * backend and poll by hand, while the run tests let the loop launch, step and end by itself. The
 * last group steps the shared director directly to check the mapping of a resized window and a
 * fade. Window and director are shared, so a test that changes the window has to put it back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

// Counts the lifecycle calls and keeps the length of every step its scene is given, so a test can
// tell both how many frames ran and how long each was. The scheduled function captures this, so
// the scene may be stepped only while the application lives.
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

// This only queues the event; nothing reacts until the backend is polled. The window's ID has to
// be filled in, since the zeroed event names no window.
void pushWindowEvent(GLView* view, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = view->getWindowID();
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

}  // namespace

TEST_F(RenderTest, FocusLossAndReturnCallTheEntriesOnceEach) {
    GLView* view = sharedView();
    PlatformBackend* backend = PlatformBackend::getInstance();
    backend->pollEvents();  // whatever the window said about itself when it opened
    CountingApplication application;
    application.attachBackend(backend);
    // Losing focus and being minimised are one trip to the background, and back.
    pushWindowEvent(view, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(view, SDL_WINDOWEVENT_MINIMIZED);
    // Polling here, before the return events are queued, lets the two halves of the trip be
    // checked apart.
    backend->pollEvents();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 0);
    pushWindowEvent(view, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(view, SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->pollEvents();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
}

TEST_F(RenderTest, QuitRequestEndsTheLoopCleanly) {
    CountingApplication application;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The request is queued before the loop starts, yet the application still launches and gets
    // exactly one step before run returns 0.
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
    // A picture left by an earlier run would let the check for the file pass without anything
    // being saved.
    std::filesystem::remove(options.screenshotPath);
    EXPECT_EQ(application.run(options), 0);
    float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    // With fixed steps each one equals the animation interval, however long the frame really took,
    // so the floats can be compared exactly.
    EXPECT_EQ(application.steps, (std::vector<float>{interval, interval, interval}));
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
}

// The window's new size reaches the resolution policy: a 16:9 window crops the 4:3 design
// area top and bottom, and frames are drawn at the new size. (The offscreen driver keeps its
// surface at the first size, so the pixels themselves cannot be checked here.)
TEST_F(RenderTest, ResizedWindowResizesTheDesignMapping) {
    // The test of the suite in an X window covers this.
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        GTEST_SKIP() << "the offscreen driver's surface keeps the size it was made with";
    }
    GLView* view = sharedView();
    Director* director = Director::getInstance();
    SDL_SetWindowSize(SDL_GetWindowFromID(view->getWindowID()), 640, 360);
    view->pollEvents();
    Size frame = director->getFrameSize();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    drawFrame(Scene::create());
    RenderView drawn = director->getRenderer()->getView();
    // Everything to be checked is already copied into locals, so the size is restored before any
    // expectation is made.
    SDL_SetWindowSize(SDL_GetWindowFromID(view->getWindowID()), kWidth,
                      kHeight);  // the window is shared
    view->pollEvents();

    EXPECT_EQ(frame, Size(640, 360));
    // 640 pixels over 320 design units is a scale of 2, so 360 pixels show 180 units. The 60 cut
    // from the design height of 240 are split evenly, which puts the origin at y = 30.
    EXPECT_EQ(visible, Size(320, 180));
    EXPECT_EQ(origin, Vec2(0, 30));
    EXPECT_EQ(drawn.area, Rect(0, 30, 320, 180));
    EXPECT_EQ(drawn.pixelWidth, 640);
    EXPECT_EQ(drawn.pixelHeight, 360);
}

TEST_F(RenderTest, FadeDrawsItsColourOverTheShowingScene) {
    Scene* white = Scene::create();
    white->addChild(LayerColor::create(Color4B(255, 255, 255, 255), kWidth, kHeight));
    drawFrame(white);
    Director* director = Director::getInstance();
    director->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    director->mainLoop(0.0f);   // the fade starts
    director->mainLoop(0.25f);  // half way to black
    uint32_t pixel = pixelAt(director->getRenderer()->readPixels(), 10, 10);
    // A one-second fade spends its first half going to black, so 0.25 s leaves white at about
    // half, 128. The shift takes red, the pixel's top byte.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 2) << hex(pixel);
}

TEST_F(RenderTest, ScreenshotThatCannotBeSavedFailsTheRun) {
    CountingApplication application;
    Application::RunOptions options;
    options.maxFrames = 1;
    options.unpaced = true;
    // The folder in this path must never be created, as its absence is what makes the save fail
    // and turns the result of run into 1.
    options.screenshotPath = scratchFolder() + "no-such-folder/last-frame.png";
    EXPECT_EQ(application.run(options), 1);
}
