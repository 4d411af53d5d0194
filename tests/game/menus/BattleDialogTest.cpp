/*
 * Opens the leave, pause and revive dialogs over a running battle and checks what they do to it:
 * whether they pause the director, which ads they ask the host for, how they close the battle and
 * which scene comes next. The first two are put up by the tests themselves, while the revive
 * dialog is raised by the battle when the player's tank is destroyed. Presses go either through a
 * tap on the shown button or straight to the dialog's callback, which allows several in one frame
 * or after the dialog has gone. Leaving and replaying both pass through a loading scene, which
 * carries the destination and is read one frame later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "flow/GameTransitionScene.h"
#include "game/BattleSceneTest.h"
#include "menus/PopBackHomeLayer.h"
#include "menus/PopPauseLayer.h"
#include "menus/PopReliveLayer.h"

namespace {

class BattleDialogTest : public BattleSceneTest {
protected:
    // Adds the dialog to the battle without telling the battle which type is open; a test that
    // depends on the current dialog type sets it itself.
    template <class Dialog>
    Dialog* openDialog(BattleScene* battle) {
        Dialog* dialog = Dialog::create(battle);
        battle->addChild(dialog, BattleScene::kDialogZOrder);
        return dialog;
    }
    static engine::Node* buttonOf(BattleDialogLayer* dialog, int tag) {
        return dialog->getPad()->getChildByTag(tag);
    }
    // The loading scene the game is on its way to, or null.
    static GameTransitionScene* nextLoadingScene() {
        // A requested scene change happens with the next frame, so this must come after the press
        // that asks for it.
        step(1);
        return shownSceneAs<GameTransitionScene>();
    }
};

TEST_F(BattleDialogTest, TheLeaveDialogHoldsOnlyAStageStillAndAsksForAFullScreenAdWithoutANative) {
    struct Case {
        EGameMode mode;
        bool paused;
    };
    for (const Case& c : {Case{MODE_ARENA_TIMED, false}, Case{MODE_LEVEL, true}}) {
        SCOPED_TRACE(c.mode);
        BattleScene* battle = openBattle(c.mode);
        // Drops the calls made while the battle opened, so the list and the index below cover the
        // dialog's own calls only.
        host->calls.clear();
        PopBackHomeLayer* dialog = openDialog<PopBackHomeLayer>(battle);
        EXPECT_EQ(director()->isPaused(), c.paused);
        EXPECT_EQ(dialog->getPad()->getContentSize(), engine::Size(1000, 500));
        EXPECT_EQ(host->methods(),
                  (std::vector<std::string>{"CanPlayNativeAd", "ShowFullScreenADDirectly"}));
        EXPECT_EQ(host->calls[1].arguments, HostArguments{0});
        // Closing leaves the director running in both modes, takes the dialog off the battle and
        // lets the battle go on.
        tap(buttonOf(dialog, PopBackHomeLayer::TAG_CLOSE));
        EXPECT_FALSE(director()->isPaused());
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_RUNNING);
    }
}

TEST_F(BattleDialogTest, WithANativeAdTheDialogsMakeRoomForItAndAskForNoFullScreenAd) {
    // This host answers 1 when asked whether a native ad can play. It is installed before the
    // battle opens, and the fixture's pointer is moved to it so that the checks read the right
    // record.
    host = &installRecordingHost({{"CanPlayNativeAd", 1}, {"PlayNativeAd", 0}});
    BattleScene* battle = openBattle();
    host->calls.clear();
    PopBackHomeLayer* dialog = openDialog<PopBackHomeLayer>(battle);
    EXPECT_EQ(dialog->getPad()->getContentSize(), engine::Size(1000, 1000));
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"CanPlayNativeAd", "PlayNativeAd"}));
    // Half the frame wide and 45 % high, centred: the host gets the size and the top-left.
    EXPECT_EQ(host->calls[1].arguments, (HostArguments{960, 648, 480, 396}));
    EXPECT_FLOAT_EQ(buttonOf(dialog, PopBackHomeLayer::TAG_LEAVE)->getPositionY(), 100);
}

TEST_F(BattleDialogTest, LeavingClosesTheBattleBooksItsTotalsAndGoesHomeThroughLoading) {
    BattleScene* battle = openBattle();
    player(battle)->setKills(4);
    UserData::getInstance()->getBattleResult().kills = 4;
    PopBackHomeLayer* dialog = openDialog<PopBackHomeLayer>(battle);
    // openDialog does not set the type, so it is set here; otherwise POP_NONE below would hold
    // without the leave press having done anything.
    battle->setCurPopDialogType(POP_BACK_HOME);
    tap(buttonOf(dialog, PopBackHomeLayer::TAG_LEAVE));
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);
    // The stored totals are six numbers, each followed by an ampersand, with the kills first.
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_time_"), "4&0&0&0&0&0&");
    GameTransitionScene* loading = nextLoadingScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_HOME);
    EXPECT_EQ(loading->getGameMode(), MODE_ARENA_ELIMINATION);
}

// Both presses arrive before the scene changes; the battle's record, already booked as the
// timed battle's (an early loss's result, then a revive), must go into the totals once.
TEST_F(BattleDialogTest, TwoPressesOnLeaveInOneFrameBookTheBattleOnce) {
    // The open function lets one loop body drive two dialog classes, each with its own leave tag
    // and game mode.
    struct Case {
        const char* dialog;
        EGameMode mode;
        std::function<BattleDialogLayer*(BattleScene*)> open;
        int leaveTag;
    } cases[] = {
        {"leave", MODE_ARENA_TIMED,
         [this](BattleScene* battle) -> BattleDialogLayer* {
             return openDialog<PopBackHomeLayer>(battle);
         },
         PopBackHomeLayer::TAG_LEAVE},
        {"pause", MODE_LEVEL,
         [this](BattleScene* battle) -> BattleDialogLayer* {
             return openDialog<PopPauseLayer>(battle);
         },
         PopPauseLayer::TAG_LEAVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Clears the stored totals and loads them again, so the second case starts from zero and
        // not from the kills booked by the first.
        settings.store()->deleteValueForKey("tank_db_total_time_");
        UserData::getInstance()->init();
        BattleScene* battle = openBattle(c.mode);
        ResultData& record = UserData::getInstance()->getBattleResult();
        // The record names the timed battle even in the stage case, so both cases book into the
        // same totals.
        record.gameMode = MODE_ARENA_TIMED;
        record.kills = 2;
        BattleDialogLayer* dialog = c.open(battle);
        // Keeps the dialog alive through the second press and the scene change, either of which
        // may follow its removal; the release at the end of the loop pairs with it.
        dialog->retain();
        engine::Node* leave = buttonOf(dialog, c.leaveTag);
        // Called directly with no frame in between, so both presses arrive while the battle is
        // still the running scene. Booking twice would store 4 kills instead of 2.
        dialog->onButtonClickCallback(leave);
        dialog->onButtonClickCallback(leave);
        EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_time_"), "2&0&0&0&0&0&");
        EXPECT_EQ(UserData::getInstance()->getTimeTotals().kills, 2);
        GameTransitionScene* loading = nextLoadingScene();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getSceneType(), SCENE_HOME);
        dialog->release();
    }
}

TEST_F(BattleDialogTest, ThePauseDialogHoldsTheBattleUntilClosedOrReplaysTheStage) {
    BattleScene* battle = openBattle(MODE_LEVEL);
    PopPauseLayer* dialog = openDialog<PopPauseLayer>(battle);
    EXPECT_TRUE(director()->isPaused());
    dialog->doBackHander();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(dialog->getParent(), nullptr);

    // The first dialog has left the battle, so replaying needs a new one. Unlike leaving, it leads
    // to a battle scene in the same mode.
    dialog = openDialog<PopPauseLayer>(battle);
    tap(buttonOf(dialog, PopPauseLayer::TAG_REPLAY));
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    GameTransitionScene* loading = nextLoadingScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_BATTLE);
    EXPECT_EQ(loading->getGameMode(), MODE_LEVEL);
}

// Here the dialog comes from the battle itself, so it is read from the battle's pop layer and not
// made with openDialog.
class ReliveDialogTest : public BattleDialogTest {
protected:
    // A timed battle whose player has just lost the tank with time left.
    BattleScene* battleAwaitingRevive() {
        BattleScene* battle = openBattle();
        play(1.0f);
        destroyPlayerTank(battle);
        return battle;
    }
    // Null when no dialog is up or when it is of another type.
    static PopReliveLayer* reliveDialog(BattleScene* battle) {
        return dynamic_cast<PopReliveLayer*>(battle->getPopLayer());
    }
};

TEST_F(ReliveDialogTest, TheCountdownRevivesThePlayerWithoutATouch) {
    BattleScene* battle = battleAwaitingRevive();
    PopReliveLayer* dialog = reliveDialog(battle);
    ASSERT_NE(dialog, nullptr);
    // The countdown ends by removing the dialog, and its parent is read after that, so the test
    // holds its own reference until the end.
    dialog->retain();
    // The first caption is read at once and three more after a second each, which makes four.
    std::vector<std::string> captions{dialog->getCountdownLabel()->getString()};
    for (int second = 0; second < 3; ++second) {
        play(1.0f);
        captions.push_back(dialog->getCountdownLabel()->getString());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"RELIVE (3)", "RELIVE (2)", "RELIVE (1)", "RELIVE (0)"}));
    // At "RELIVE (0)" the player is still without a tank; the revival comes one second later, four
    // seconds after the dialog opened.
    EXPECT_EQ(playerTank(battle), nullptr);
    play(1.0f);
    EXPECT_NE(playerTank(battle), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);
    dialog->release();
}

TEST_F(ReliveDialogTest, ReviveActsAtOnceAndOnTheFirstPressOnly) {
    BattleScene* battle = battleAwaitingRevive();
    // The host's calls were not cleared, so this covers the whole battle so far: the revive dialog
    // came up without asking for a full screen ad.
    std::vector<std::string> asked = host->methods();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "ShowFullScreenADDirectly"), 0);
    PopReliveLayer* dialog = reliveDialog(battle);
    dialog->retain();
    // Less than one second of the countdown has passed, so the revival below is due to the press
    // and not to the timer.
    play(0.3f);
    engine::Node* revive = buttonOf(dialog, PopReliveLayer::TAG_RELIVE);
    tap(revive);
    Tank* revived = playerTank(battle);
    ASSERT_NE(revived, nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The dialog is off the screen and cannot be tapped any more, so the late presses go to its
    // callback. The same tank pointer shows that no second revival took place, and the running
    // status that the leave press was ignored.
    dialog->onButtonClickCallback(revive);
    dialog->onButtonClickCallback(buttonOf(dialog, PopReliveLayer::TAG_LEAVE));
    EXPECT_EQ(playerTank(battle), revived);
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_RUNNING) << "the later presses did nothing";
    dialog->release();
}

TEST_F(ReliveDialogTest, TheBackKeyLeavesForHomeAndNoPressCountsAfterIt) {
    BattleScene* battle = battleAwaitingRevive();
    PopReliveLayer* dialog = reliveDialog(battle);
    dialog->retain();
    // The back key counts as a press with a tag of its own, and this uses up the dialog's one
    // press just as a button would.
    pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(dialog->getClickTag(), PopReliveLayer::kBackKeyClickTag);
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    // The participants are gone with the loading scene; a press now must not even sound.
    audio->calls.clear();
    dialog->onButtonClickCallback(buttonOf(dialog, PopReliveLayer::TAG_RELIVE));
    EXPECT_TRUE(audio->calls.empty());
    // The ignored press must not have changed the destination: the back key's way home still
    // stands.
    GameTransitionScene* loading = nextLoadingScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_HOME);
    dialog->release();
}

}  // namespace
