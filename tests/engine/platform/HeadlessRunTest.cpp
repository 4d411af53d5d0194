/*
 * Runs a small Application on a HeadlessBackend, whose clock is virtual, and records the time step
 * that reaches the scene in each frame. Tests either go through Application::run, stopped by a
 * frame limit or by the game itself, or call RunLoop::step by hand to move between foreground and
 * background. The fixture installs a new backend and resets the Director around each test, so no
 * scene or clock carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts what the run loop asks of it; ends the game after `endAfter` steps when set.
class RecordingApplication : public Application {
public:
    // The scheduled callback keeps `this`, so the application must live for as long as frames are
    // stepped.
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->schedule(
            [this](float dt) {
                steps.push_back(dt);
                // The step is recorded first, so an `endAfter` of 3 ends the game within its third
                // step; 0 leaves the end to the frame limit.
                if (endAfter > 0 && steps.size() == endAfter) {
                    Director::getInstance()->end();
                }
            },
            "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }

    size_t endAfter = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    std::vector<float> steps;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<HeadlessBackend>(Size(800, 600));
        // Taken before the move, which leaves `made` empty. PlatformBackend owns the object from
        // then on, and this pointer only observes it.
        backend = made.get();
        PlatformBackend::setInstance(std::move(made));
        Director::getInstance()->reset();
    }
    void TearDown() override {
        // The Director is reset while the backend is still installed, and only then is the backend
        // taken away.
        Director::getInstance()->reset();
        PlatformBackend::setInstance(nullptr);
    }

    HeadlessBackend* backend = nullptr;
};

TEST_F(HeadlessRunTest, EveryFrameStepsExactlyTheIntervalOnTheVirtualClock) {
    RecordingApplication application;
    Application::RunOptions options;
    options.maxFrames = 4;
    ASSERT_EQ(application.run(options), 0);
    // The interval is a double but steps arrive as floats, so it is narrowed first; otherwise the
    // exact comparison could fail on rounding alone.
    float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    EXPECT_EQ(application.steps, std::vector<float>(4, interval));
    EXPECT_DOUBLE_EQ(backend->getTime(), 4 * Director::getInstance()->getAnimationInterval());
}

TEST_F(HeadlessRunTest, AFrameTimeFunctionDecidesWhatEachFrameSteps) {
    RecordingApplication application;
    Application::RunOptions options;
    options.maxFrames = 3;
    std::vector<double> measured;
    options.frameTime = [&measured](double dt) {
        measured.push_back(dt);
        // The size is read after the push, so the three calls return 0.01, 0.02 and 0.03. The
        // function receives the regular interval each time, and its result is what the game steps
        // by.
        return 0.01 * static_cast<double>(measured.size());
    };
    ASSERT_EQ(application.run(options), 0);
    const double interval = Director::getInstance()->getAnimationInterval();
    EXPECT_EQ(measured, std::vector<double>(3, interval));
    EXPECT_EQ(application.steps, (std::vector<float>{0.01f, 0.02f, 0.03f}));
}

TEST_F(HeadlessRunTest, TheGameEndsTheRunAndNoWindowIsOpened) {
    RecordingApplication application;
    application.endAfter = 3;
    // Opening succeeds although there is no window: the Director gets the backend's size but no
    // view.
    ASSERT_TRUE(backend->openView("Korvane"));
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(800, 600));
    // No frame limit is set here, so the call to end in the third step has to stop the loop.
    EXPECT_EQ(application.run(Application::RunOptions()), 0);
    EXPECT_EQ(application.steps.size(), 3u);
}

TEST_F(HeadlessRunTest, AScreenshotCannotBeHadAndFailsTheRun) {
    RecordingApplication application;
    Application::RunOptions options;
    options.maxFrames = 1;
    options.screenshotPath = "never.png";
    LogCapture log;
    // The missing picture shows in the exit code as well as in the log, so a calling script can
    // notice it.
    EXPECT_EQ(application.run(options), 1);
    EXPECT_TRUE(log.contains("no picture for never.png"));
}

TEST_F(HeadlessRunTest, InTheBackgroundFramesPassWithoutSteppingTheGame) {
    RecordingApplication application;
    // Without run, the test attaches the backend and launches the application itself. Both must
    // come before the first step, so that foreground changes reach the application and a scene is
    // there to be stepped.
    application.attachBackend(backend);
    application.applicationDidFinishLaunching();
    RunLoop::step(0.1);
    backend->simulateForeground(false);
    RunLoop::step(0.1);
    RunLoop::step(0.1);
    backend->simulateForeground(true);
    RunLoop::step(0.1);
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
    // Of the four steps of the loop, the two made in the background leave no trace: only the first
    // and last are recorded, and the Director's frame count stays at 2.
    EXPECT_EQ(application.steps, (std::vector<float>{0.1f, 0.1f}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u);
}

}  // namespace
