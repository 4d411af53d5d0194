/*
 * Plays a stage in the real level scene to its end, presses a button on the result screen and
 * checks which loading scene comes up and which stage is then current. finish() sets the progress,
 * brings the scene up, ends the stage by destroying crates or tanks directly and returns the
 * result layer; press() taps one of its buttons; expectLoading() inspects the scene now shown.
 * They have to run in that order, since each works on the screen the one before it left.
 */
#include <gtest/gtest.h>

#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "flow/GameTransitionScene.h"
#include "game/BattleSceneTest.h"
#include "level/LevelLayer.h"
#include "level/LevelResultPanel.h"
#include "level/LevelScene.h"

namespace {

// A stage's result screen over the game's own maps, reached as the game reaches it.
class LevelResultFlowTest : public BattleSceneTest {
protected:
    // Stage `stage` played and lost (or, with `won`, cleared) with `unlocked` stages open.
    ResultLayer* finish(int stage, bool won, int unlocked) {
        UserData* save = UserData::getInstance();
        save->setUnlockLevel(unlocked);
        save->setCurLevel(stage);
        // One test calls finish() twice, so the earlier game is closed before the next scene is
        // built.
        UserManager::getInstance()->closeGame();
        level = LevelScene::create(stage);
        director()->replaceScene(level);
        // Gives the director a frame to bring the new scene in before its world is used.
        step(1);
        auto* world = static_cast<LevelLayer*>(level->getBattleLayer());
        if (won && world->isAwardLevel()) {
            play(0.4f);  // crates can be taken a moment after they are placed
            // Each pass removes one crate, so the loop ends, and begin() is fetched anew for each
            // call because the list may have changed. Taking the last crate wins the stage.
            while (!world->getBoxes().empty()) {
                world->destroyBoxObject(world->getBoxes().begin());  // opens it
                world->destroyBoxObject(world->getBoxes().begin());  // takes it
            }
        } else if (won) {
            // Destroying a tank changes the world's own list, so the enemies are collected first
            // and destroyed afterwards.
            std::vector<Tank*> enemies;
            for (Tank* tank : world->getTanks()) {
                if (tank != world->getPlayerTank()) {
                    enemies.push_back(tank);
                }
            }
            for (Tank* enemy : enemies) {
                world->destroyTank(enemy);
            }
        } else {
            destroyPlayerTank(level);
        }
        // The result layer comes up some time after the stage ends.
        play(0.5f);
        // Null when no result layer is up, which is why the tests assert on it before pressing
        // anything.
        return dynamic_cast<ResultLayer*>(level->getPopLayer());
    }
    // Presses a result button once it has popped in, and lets the fade start.
    void press(ResultLayer* result, int tag) {
        play(0.6f);
        engine::Node* button = result->getContentNode()->getChildByTag(tag);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(button, nullptr) << tag;
        tap(button);
        step(1);
    }
    static void expectLoading(EGameSceneType type) {
        auto* loading = shownSceneAs<GameTransitionScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getSceneType(), type);
        EXPECT_EQ(loading->getGameMode(), MODE_LEVEL);
    }

    LevelScene* level = nullptr;
};

TEST_F(LevelResultFlowTest, NextStageGoesOnToTheUnlockedStageAfterAWin) {
    // Stage 4 is the last one open, so the stage that Next leads to has to be unlocked by this
    // very win.
    ResultLayer* result = finish(4, true, 4);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(UserData::getInstance()->getBattleResult().levelPassed);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 5);
    press(result, LevelResultPanel::TAG_NEXT);
    EXPECT_EQ(UserData::getInstance()->getCurLevel(), 5);
    expectLoading(SCENE_BATTLE);
}

TEST_F(LevelResultFlowTest, NextStageWithNothingUnlockedBeyondGoesToTheStageSelection) {
    // Stage 40 unlocks nothing further, so Next has no stage to go to: the current stage stays 40
    // and the selection opens.
    ResultLayer* result = finish(40, true, 40);  // stage 40 is an award stage: won on its crates
    ASSERT_NE(result, nullptr);
    press(result, LevelResultPanel::TAG_NEXT);
    EXPECT_EQ(UserData::getInstance()->getCurLevel(), 40);
    expectLoading(SCENE_LEVEL_SELECT);
}

TEST_F(LevelResultFlowTest, ReplayPlaysTheSameStageAndHomeGoesToTheStageSelection) {
    ResultLayer* lost = finish(6, false, 6);
    ASSERT_NE(lost, nullptr);
    // Next is missing after a loss, not merely without effect.
    EXPECT_EQ(lost->getContentNode()->getChildByTag(LevelResultPanel::TAG_NEXT), nullptr);
    press(lost, LevelResultPanel::TAG_REPLAY);
    EXPECT_EQ(UserData::getInstance()->getCurLevel(), 6);
    expectLoading(SCENE_BATTLE);

    // Replay has already left the first result screen, so Home needs a stage lost anew.
    ResultLayer* again = finish(6, false, 6);
    ASSERT_NE(again, nullptr);
    press(again, LevelResultPanel::TAG_HOME);
    expectLoading(SCENE_LEVEL_SELECT);
}

}  // namespace
