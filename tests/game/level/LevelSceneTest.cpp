/*
 * Opens single stages as running scenes over the game's own resources and checks what the player
 * sees around the battle: the notice for a damaged map, the plate, the score or coin counter, the
 * hearts, the pause dialog and the layout at three screen shapes. Tests begin with openStage,
 * which ends a battle still running and shows the new stage. They then change the battle's state
 * directly through the player, the tank or the battle layer, and let one frame pass before reading
 * the HUD, because the HUD follows that state frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/event/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "game/BattleSceneTest.h"
#include "game/menus/NodeBoxes.h"
#include "level/LevelLayer.h"
#include "level/LevelScene.h"
#include "menus/PopPauseLayer.h"
#include "menus/TipLayer.h"
#include "support/ResourceFolder.h"

namespace {

// Stages of the game's own maps and tables.
class LevelSceneTest : public BattleSceneTest {
protected:
    // Unlocks and selects the stage in the save before the scene is created, then makes it the
    // running scene. A test may call this several times in a row, but a level pointer from an
    // earlier call should not be used after the next one, which replaces that scene.
    LevelScene* openStage(int stage) {
        UserData* save = UserData::getInstance();
        save->setUnlockLevel(stage);
        save->setCurLevel(stage);
        // The cast gives null when no battle is running, as on a test's first call, and then there
        // is nothing to close.
        if (auto* previous = dynamic_cast<BattleScene*>(director()->getRunningScene())) {
            previous->onSceneClose(false);
        }
        UserManager::getInstance()->closeGame();
        LevelScene* level = LevelScene::create(stage);
        director()->replaceScene(level);
        // The scene change takes effect with a frame, so the caller gets a stage that is already
        // on show.
        step(1);
        return level;
    }
    // Posts the notification directly, so the stage reacts as it would to the app losing the
    // foreground, without any platform call.
    static void enterBackground() {
        engine::NotificationCenter::getInstance()->postNotification(
            LevelScene::kDidEnterBackground);
    }
    // The flags come in the order of getHearts, which starts at the right: index 0 is the
    // rightmost heart.
    static std::vector<bool> heartsShown(LevelScene* level) {
        std::vector<bool> shown;
        for (engine::Sprite* heart : level->getHearts()) {
            shown.push_back(heart->isVisible());
        }
        return shown;
    }
};

TEST_F(LevelSceneTest, AStageWhoseMapIsDamagedSaysSoAndLeavesThePauseButtonToLeave) {
    // Looks for a TipLayer among the stage's direct children and takes its first child as the
    // text. Null means that no notice is up.
    auto noticeOf = [](LevelScene* level) -> engine::Label* {
        for (engine::Node* child : level->getChildren()) {
            if (auto* tip = dynamic_cast<TipLayer*>(child)) {
                return dynamic_cast<engine::Label*>(tip->getChildren().at(0));
            }
        }
        return nullptr;
    };
    ResourceFolder damaged;
    damaged.write("maps/level9.tmx", "<map");
    // Added after the folder with the cut-off map, so level9.tmx is found there first while
    // everything else still comes from the real resources.
    engine::FileUtils::getInstance()->addSearchPath(KORVANE_RESOURCES);
    LevelScene* level = openStage(9);
    ASSERT_NE(noticeOf(level), nullptr);
    EXPECT_EQ(noticeOf(level)->getString(),
              "The map of stage 9 is damaged and cannot be played.\nReinstall Korvane to mend it.");
    // Even without a playable map the pause button has to work, since its dialog is the way out of
    // the stage.
    tap(level->getPauseButton());
    EXPECT_NE(dynamic_cast<PopPauseLayer*>(level->getPopLayer()), nullptr);

    // Stage 8 is opened with the same search paths and shows no notice, so the notice above comes
    // from the one broken map and not from the added folder.
    EXPECT_EQ(noticeOf(openStage(8)), nullptr);
}

TEST_F(LevelSceneTest, ThePlateNamesTheStageInTwoDigits) {
    EXPECT_EQ(openStage(7)->getStageLabel()->getString(), "Level 07");
    EXPECT_EQ(openStage(12)->getStageLabel()->getString(), "Level 12");
}

TEST_F(LevelSceneTest, AnEnemyStageCountsTheKillScoreAndAnAwardStageItsCoins) {
    LevelScene* enemies = openStage(7);
    EXPECT_FALSE(enemies->isAwardLevel());
    EXPECT_EQ(enemies->getScoreLabel()->getString(), "kill score: 0");
    // The score goes to the player, not to the label; the label picks it up in the next frame,
    // hence the step.
    player(enemies)->addScore(40);
    step(1);
    EXPECT_EQ(enemies->getScoreLabel()->getString(), "kill score: 40");

    LevelScene* award = openStage(5);
    ASSERT_TRUE(award->isAwardLevel());
    // An award stage shows the bare number, without the "kill score: " text, and a coin picture on
    // the same panel takes the place of the words.
    EXPECT_EQ(award->getScoreLabel()->getString(), "0");
    EXPECT_EQ(award->getScoreLabel()->getPositionX(), 80);
    engine::Node* panel = award->getScoreLabel()->getParent();
    bool coinShown = false;
    for (engine::Node* child : panel->getChildren()) {
        coinShown = coinShown || dynamic_cast<engine::Sprite*>(child) != nullptr;
    }
    EXPECT_TRUE(coinShown);
    // In an award stage the counter reads the battle layer's coins instead of the player's score.
    award->getBattleLayer()->setCoin(3);
    step(1);
    EXPECT_EQ(award->getScoreLabel()->getString(), "3");
}

TEST_F(LevelSceneTest, TheHeartsShowTheTanksLifeFromTheRight) {
    LevelScene* level = openStage(7);
    ASSERT_EQ(level->getHearts().size(), 4u);
    EXPECT_EQ(heartsShown(level), (std::vector<bool>{true, true, true, true}));
    EXPECT_GT(level->getHearts()[0]->getPositionX(), level->getHearts()[1]->getPositionX());
    // With a life of 2 the hearts at index 0 and 1 stay lit. They are the rightmost two, so hearts
    // go out from the left.
    playerTank(level)->setLife(2);
    step(1);
    EXPECT_EQ(heartsShown(level), (std::vector<bool>{true, true, false, false}));
    // The empty heart under each full one stays.
    for (engine::Sprite* heart : level->getHearts()) {
        // Counts the other visible nodes at exactly the heart's position. One is expected in each
        // slot, both where the full heart shows and where it is hidden, so a lost life uncovers an
        // empty heart and not a gap.
        size_t shownAtSlot = 0;
        for (engine::Node* child : heart->getParent()->getChildren()) {
            shownAtSlot += child != heart && child->getPosition() == heart->getPosition() &&
                           child->isVisible();
        }
        EXPECT_EQ(shownAtSlot, 1u);
    }
    // Without a tank there is no life to read, and the HUD must then show no full heart at all.
    destroyPlayerTank(level);
    step(1);
    EXPECT_EQ(heartsShown(level), (std::vector<bool>{false, false, false, false}));
}

TEST_F(LevelSceneTest, LeavingTheForegroundPausesTheStageOnceAndNeverDuringTheResult) {
    LevelScene* level = openStage(7);
    enterBackground();
    EXPECT_EQ(level->getCurPopDialogType(), POP_PAUSE);
    engine::Node* dialog = level->getPopLayer();
    EXPECT_NE(dynamic_cast<PopPauseLayer*>(dialog), nullptr);
    EXPECT_TRUE(director()->isPaused());
    enterBackground();
    EXPECT_EQ(level->getPopLayer(), dialog);
    // The same pointer from getPopLayer would not rule out a second dialog lying over the first,
    // so the stage's children are counted as well.
    size_t dialogs = 0;
    for (engine::Node* child : level->getChildren()) {
        dialogs += dynamic_cast<PopPauseLayer*>(child) != nullptr;
    }
    EXPECT_EQ(dialogs, 1u);

    pressKey(engine::KeyCode::BACK);  // closes the dialog and lets the stage go on
    EXPECT_FALSE(director()->isPaused());
    // Losing the tank ends the stage at once. From then on the notification must neither replace
    // the result with the pause dialog nor pause the director.
    destroyPlayerTank(level);
    EXPECT_EQ(level->getCurPopDialogType(), POP_GAME_OVER);
    enterBackground();
    EXPECT_EQ(level->getCurPopDialogType(), POP_GAME_OVER);
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(LevelSceneTest, ThePauseButtonOpensTheSameDialog) {
    LevelScene* level = openStage(3);
    tap(level->getPauseButton());
    EXPECT_EQ(level->getCurPopDialogType(), POP_PAUSE);
    EXPECT_NE(dynamic_cast<PopPauseLayer*>(level->getPopLayer()), nullptr);
}

TEST_F(LevelSceneTest, ACollectedCoinFliesToTheCounterAndGoes) {
    LevelScene* level = openStage(5);
    // The flying coin is a direct child of the stage, so the child count tells when it comes and
    // when it has gone.
    const size_t before = level->getChildrenCount();
    level->animateAddCoinToUI(engine::Vec2(900, 500));
    ASSERT_EQ(level->getChildrenCount(), before + 1);
    engine::Node* coin = level->getChildren().back();
    // Part of the way through the flight the coin must be nearer to its target than where it
    // started. After the run below it has been removed, so the pointer is not used again.
    step(9);
    EXPECT_LT(coin->getPosition().distance(level->getCoinTarget()),
              engine::Vec2(900, 500).distance(level->getCoinTarget()));
    run(0.3f);
    EXPECT_EQ(level->getChildrenCount(), before);
}

TEST_F(LevelSceneTest, HudTextsStayOnTheirPanelsAndThePanelsApartAtEveryShape) {
    // The shapes are 4:3, 16:9 and 20:9. Stage 5 is an award stage and stage 38 an enemy stage, so
    // both kinds of counter are measured at each.
    for (engine::Size frame :
         {engine::Size(1920, 1440), engine::Size(1920, 1080), engine::Size(2400, 1080)}) {
        // Set before the stage is opened, so that the HUD is laid out for this shape from the
        // start.
        director()->setFrameSize(frame.width, frame.height);
        for (int stage : {5, 38}) {
            LevelScene* level = openStage(stage);
            // The most an enemy stage is worth, and more coins than any award stage holds.
            if (level->isAwardLevel()) {
                level->getBattleLayer()->setCoin(99);
            } else {
                player(level)->addScore(990);
            }
            step(1);
            // The panels are compared as whole boxes, which is why the labels' and hearts' parents
            // are listed; the pause button stands for itself.
            std::vector<engine::Node*> hud = {
                level->getStageLabel()->getParent(), level->getPauseButton(),
                level->getScoreLabel()->getParent(), level->getHearts()[0]->getParent()};
            for (const std::string& clash : overlapsAmong(hud)) {
                ADD_FAILURE() << frame.width << "x" << frame.height << ": " << clash;
            }
            for (engine::Label* text : {level->getStageLabel(), level->getScoreLabel()}) {
                EXPECT_TRUE(inside(worldBox(text), worldBox(text->getParent())))
                    << text->getString() << " at " << frame.width << "x" << frame.height;
            }
            // The visible area may start away from the origin, so the screen's box is built from
            // both its origin and its size.
            const engine::Rect screen(director()->getVisibleOrigin(), director()->getVisibleSize());
            const std::vector<engine::Node*> onScreen = {
                level->getStageLabel(), level->getScoreLabel(), level->getPauseButton()};
            for (engine::Node* piece : onScreen) {
                EXPECT_TRUE(inside(worldBox(piece), screen)) << stage << " " << frame.width;
            }
        }
    }
}

}  // namespace
