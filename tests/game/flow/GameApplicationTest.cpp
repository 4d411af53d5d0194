/*
 * Runs the application's start and its moves to and from the background, then reads the results
 * from the director, the recorded audio calls and a posted notification. The director and the
 * notification centre are shared by all tests in the process, so SetUp puts the display into a
 * known state and TearDown undoes what a test may leave behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "flow/GameApplication.h"
#include "flow/GameTransitionScene.h"
#include "game/SceneTest.h"

namespace {

class GameApplicationTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        director()->reset();
        // These values differ from the 1920 x 1440 and 1/60 s expected after startGame, so the
        // checks cannot pass on settings left from before.
        director()->setDesignResolutionSize(960, 720, engine::ResolutionPolicy::NO_BORDER);
        director()->setAnimationInterval(0.5);
    }
    void TearDown() override {
        // The centre outlives the fixture, and the callback refers to a local of the test, so a
        // registration left behind would point at dead objects.
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        // A test that fails between background and foreground would otherwise leave the director
        // stopped for the next one.
        director()->startAnimation();
        SceneTest::TearDown();
    }
    bool called(const std::string& call) const {
        return std::find(audio->calls.begin(), audio->calls.end(), call) != audio->calls.end();
    }

    class Observer : public engine::Ref {
    } observer;
};

TEST_F(GameApplicationTest, StartingSetsTheDisplayLoadsTheSoundsAndRunsTheFirstLoadingScene) {
    GameApplication::startGame();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(director()->getWinSize(), engine::Size(1920, 1440));
    // No border: a 16:9 frame shows the design area's full width and crops its height.
    director()->setFrameSize(1920, 1080);
    // The larger of 1920/1920 = 1 and 1080/1440 = 0.75 is the scale, so 1080 of the 1440 design
    // units stay visible.
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(1920, 1080));
    EXPECT_TRUE(called("preloadMusic sounds/BG.mp3"));
    EXPECT_TRUE(called("preloadEffect sounds/sa_eat_power.mp3"));
    auto* loading = dynamic_cast<GameTransitionScene*>(director()->getRunningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_HOME);
    EXPECT_EQ(loading->getGameMode(), MODE_FIRST_LOAD);
}

TEST_F(GameApplicationTest, TheBackgroundStopsFramesAndSoundAndTheForegroundStartsThem) {
    GameApplication application;
    int posted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&posted](engine::Ref*) { ++posted; }, "msg_did_enter");
    // The comparison below is with the whole call list, so calls made earlier have to go first.
    audio->calls.clear();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));
    audio->calls.clear();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
}

}  // namespace
