/*
 * Steps battles frame by frame to check when a fallen player's tank comes back and when the battle
 * ends instead. open closes the battle before, renews the store and the seed and runs a new scene;
 * step drives the run loop and destroyPlayerTank brings about the fall. The Director and
 * UserManager are shared by all battles, so closeBattle has to clear them before the next scene
 * opens or the session ends.
 */
#include "sim/SimBattleScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/UserManager.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "sim/SimBattleLayer.h"
#include "sim/SimulationSession.h"
#include "world/Tank.h"

namespace {

// The session and the run loop both get this length, so one step is one frame of the scene and
// frame counts turn into seconds through kFramesPerSecond.
constexpr double kFrame = 1.0 / SimBattleScene::kFramesPerSecond;

// A headless arena battle stepped frame by frame, the player's tank destroyed at will: the
// battle scene's rules must decide on it as they do for the one a player sees.
class SimBattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _roots = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
        // The session is built once the search paths lead to the game's resources; TearDown undoes
        // the two in reverse order.
        _session = std::make_unique<SimulationSession>(kFrame);
        ASSERT_TRUE(_session->isReady());
    }
    void TearDown() override {
        // The battle goes first, while the session it was opened in still exists.
        closeBattle();
        _session.reset();
        engine::FileUtils::getInstance()->setSearchPaths(_roots);
    }

    // A new battle from a fresh store and the same seed, in place of the one before.
    SimBattleScene* open(EGameMode mode, int seconds) {
        closeBattle();
        _session->freshStore();
        engine::Random::seed(5);
        _scene = SimBattleScene::create(mode, seconds, nullptr);
        // The fixture takes a reference of its own, so the scene can still be asked after the
        // Director lets go of it; closeBattle gives it back.
        _scene->retain();
        engine::Director::getInstance()->runWithScene(_scene);
        return _scene;
    }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::RunLoop::step(kFrame);
        }
    }
    void destroyPlayerTank() {
        BattleLayer* layer = _scene->getBattleLayer();
        // A failed ASSERT leaves only this helper: the destroy is skipped, but the calling test
        // goes on.
        ASSERT_NE(layer->getPlayerTank(), nullptr);
        layer->destroyTank(layer->getPlayerTank());
    }

private:
    // Closes the game first, then has the Director drop the scene, and gives up the fixture's
    // reference last. With no scene open the release is skipped, so open and TearDown can call it
    // at any time.
    void closeBattle() {
        UserManager::getInstance()->closeGame();
        engine::Director::getInstance()->reset();
        if (_scene != nullptr) {
            _scene->release();
            _scene = nullptr;
        }
    }

    std::vector<std::string> _roots;
    std::unique_ptr<SimulationSession> _session;
    SimBattleScene* _scene = nullptr;
};

TEST_F(SimBattleSceneTest, AFallLeadsToARevivedTankOnlyWhileTheClockShowsTimeLeft) {
    struct Case {
        const char* name;
        EGameMode mode;
        // Frames stepped before the fall: 30 lies before the clock's first second, 130 after it.
        int fallFrame;
        bool revived;
    };
    const Case cases[] = {
        {"timed, before the clock's first second", MODE_ARENA_TIMED, 30, false},
        {"timed, with time left", MODE_ARENA_TIMED, 130, true},
        {"elimination", MODE_ARENA_ELIMINATION, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimBattleScene* battle = open(c.mode, 60);
        step(c.fallFrame);
        destroyPlayerTank();
        // No frame is stepped between the fall and this check, so a fall without a revive must end
        // the battle at once.
        EXPECT_EQ(battle->isOver(), !c.revived);
        // Stops one frame short of the wait, so the single step after it pins the revive to the
        // exact frame.
        step(SimBattleScene::kReviveFrames - 1);
        EXPECT_EQ(battle->getBattleLayer()->getPlayerTank(), nullptr) << "still waiting";
        step(1);
        EXPECT_EQ(battle->getRevives(), c.revived ? 1 : 0);
        EXPECT_EQ(battle->getBattleLayer()->getPlayerTank() != nullptr, c.revived);
        EXPECT_EQ(battle->isOver(), !c.revived);
    }
}

TEST_F(SimBattleSceneTest, TheTimeRunningOutDuringTheReviveWaitEndsTheBattleWithNoRevive) {
    SimBattleScene* battle = open(MODE_ARENA_TIMED, 3);
    // The fall has to come while the clock still shows time, or no revive wait would begin and the
    // case would test nothing.
    step(150);
    ASSERT_GT(battle->getCountdownSec(), 0);
    destroyPlayerTank();
    ASSERT_FALSE(battle->isOver());
    // The clock reads 00:00 for a second, then the battle ends, long before the wait is over.
    step(SimBattleScene::kReviveFrames);
    EXPECT_TRUE(battle->isOver());
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    // Three seconds of countdown and one at 00:00 make four; the count stays there although the
    // loop was stepped further.
    EXPECT_EQ(battle->getFrames(), 4 * SimBattleScene::kFramesPerSecond);
    EXPECT_EQ(battle->getRevives(), 0);
    EXPECT_EQ(battle->getBattleLayer()->getPlayerTank(), nullptr);
}

}  // namespace
