/*
 * Plays a whole BattleScene as a player would, with taps, keys and touches, and checks what it
 * shows and which dialog it opens. A test opens a battle, lets frames run with play or step, and
 * reads the scene back through its getters. The countdown follows the wall clock in now, which
 * play carries along and a test may push further; a jump shows once a later tick reads it. The
 * countdown also decides how a lost tank is treated: a revive while it is above 0, the result
 * otherwise.
 */
#include "game/BattleSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "arena/BulletListNode.h"
#include "arena/RankNode.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/event/Touch.h"
#include "engine/ui/Button.h"
#include "menus/PopBackHomeLayer.h"
#include "menus/PopReliveLayer.h"
#include "utils/Joystick.h"
#include "utils/KillTipBarNode.h"

using engine::Vec2;

namespace {

// Where the stick's centre is on screen.
Vec2 stickCentre(BattleScene* battle) {
    Joystick* stick = battle->getJoystick();
    // Converted from the stick's own space on each call, so the answer stays right after the
    // window changes shape.
    return stick->convertToWorldSpace(stick->getCenter());
}

// The buttons carry their bullet type as tag. The cast is unchecked, so the type must be one that
// has a button in the list.
engine::ui::Button* bulletButton(BattleScene* battle, int type) {
    return static_cast<engine::ui::Button*>(battle->getBulletList()->getChildByTag(type));
}

// The name picks the count to read: lbNum for bullets owned, lbTempNum for those picked up during
// the battle.
std::string bulletLabel(BattleScene* battle, int type, const char* name) {
    return static_cast<engine::Label*>(bulletButton(battle, type)->getChildByName(name))
        ->getString();
}

TEST_F(BattleSceneTest, ABattleStartsRegisteredWithItsControlsAndTheClockShowingTheLimit) {
    BattleScene* battle = openBattle();
    EXPECT_EQ(UserManager::getInstance()->getBattleScene(), battle);
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_RUNNING);
    EXPECT_EQ(UserData::getInstance()->getBattleResult().gameMode, MODE_ARENA_TIMED);
    EXPECT_EQ(battle->getBattleLayer()->getTanks().size(), 10u);
    EXPECT_EQ(battle->getTimeLabel()->getString(), "05:00");
    EXPECT_TRUE(battle->getTimeLabel()->isVisible());
    EXPECT_EQ(stickCentre(battle), director()->getVisibleOrigin() + Vec2(260, 340));
    // The selected type's button is the disabled one, and a battle starts with the ordinary bullet
    // selected.
    EXPECT_TRUE(bulletButton(battle, BULLET_ORDINARY)->isEnabled() == false);

    BattleScene* unlimited = openBattle(MODE_ARENA_ELIMINATION);
    EXPECT_FALSE(unlimited->getTimeLabel()->isVisible());
    EXPECT_EQ(unlimited->getCountdownSec(), 0);
}

TEST_F(BattleSceneTest, TheClockCountsDownOnTheWallClockAndEndsTheBattleWithThePlayerAlive) {
    BattleScene* battle = openBattle();
    play(1.0f);
    EXPECT_EQ(battle->getTimeLabel()->getString(), "04:59");
    EXPECT_EQ(battle->getCountdownSec(), 299);
    // Time in a dialog or away from the game counts: the wall clock decides.
    now += 120 * 1000;
    play(1.0f);
    EXPECT_EQ(battle->getTimeLabel()->getString(), "02:58");
    // 300 - 1 - 120 - 1 leaves 178, so these 177 seconds and the one played next land exactly on
    // 0. The battle still runs at 0 and ends with the following tick.
    now += 177 * 1000;
    play(1.0f);
    EXPECT_EQ(battle->getCountdownSec(), 0);
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_RUNNING);
    play(1.0f);
    ASSERT_NE(playerTank(battle), nullptr) << "the player is still alive";
    EXPECT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_GAME_OVER);
    // The dialog type is set at once, but the result layer itself arrives about a third of a
    // second later.
    play(0.35f);
    EXPECT_NE(dynamic_cast<ResultLayer*>(battle->getPopLayer()), nullptr);
}

TEST_F(BattleSceneTest, AClockThatJumpsPastTheEndGivesTheResultAndNeverARevive) {
    BattleScene* battle = openBattle();
    play(1.0f);
    ASSERT_GT(battle->getCountdownSec(), 0);
    // Twice the 300 second limit. Unlike a countdown that lands exactly on 0, one that jumps past
    // it ends the battle in the same tick, and both the scene and the stored result keep 0, not a
    // negative number.
    now += 600 * 1000;
    play(1.0f);
    EXPECT_EQ(battle->getCountdownSec(), 0);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_GAME_OVER);
    EXPECT_EQ(UserData::getInstance()->getBattleResult().countdownSec, 0);
}

TEST_F(BattleSceneTest, LosingTheTankWithTimeLeftOffersARevive) {
    BattleScene* battle = openBattle();
    // A tick has to come first: until then the countdown reads 0 and a lost tank ends the battle,
    // as the next test shows.
    play(1.0f);
    destroyPlayerTank(battle);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_RELIVE);
    EXPECT_NE(dynamic_cast<PopReliveLayer*>(battle->getPopLayer()), nullptr);
    EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), 0);
}

TEST_F(BattleSceneTest, LosingTheTankBeforeTheFirstTickOrWithoutALimitEndsTheBattleOnce) {
    // Two ways for the countdown to read 0 when the tank is lost: the first tick has not come yet,
    // or the mode has no limit.
    for (EGameMode mode : {MODE_ARENA_TIMED, MODE_ARENA_ELIMINATION}) {
        SCOPED_TRACE(mode);
        // Puts the game over count back to 0, so that each pass can expect exactly 1.
        AppConfig::getInstance()->init();
        BattleScene* battle = openBattle(mode);
        destroyPlayerTank(battle);
        EXPECT_EQ(battle->getCurPopDialogType(), POP_GAME_OVER);
        EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), 1);
        EXPECT_TRUE(UserData::getInstance()->getBattleResult().gameOverFlag);
        battle->onGameOver();
        EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), 1) << "a second game over";
        // The layer is still absent at 0.25 s and there by 0.35 s, though the dialog type already
        // names it.
        play(0.25f);
        EXPECT_EQ(battle->getPopLayer(), nullptr);
        play(0.1f);
        EXPECT_NE(dynamic_cast<ResultLayer*>(battle->getPopLayer()), nullptr);
    }
}

TEST_F(BattleSceneTest, KillsAreAnnouncedOneASecondTheFirstAsFirstBlood) {
    BattleScene* battle = openBattle();
    KillTipBarNode* bar = battle->getKillTipBar();
    // The number picks the title, 1 for Destroyed and 2 for Double kill, but the first kill of the
    // battle is First Blood whatever it carries, here 4.
    battle->addKillTip({"Ann", "Bo", 4});
    battle->addKillTip({"Cy", "Dee", 1});
    battle->addKillTip({"Eve", "Fay", 2});
    // Each announcement stands alone for a second (a frame more, as the timer counts down in
    // whole frames) before the next one takes the banner.
    std::vector<std::string> shown;
    std::vector<int> framesBetween;
    int frames = 0;
    std::string killer;
    // A changed killer name marks a new announcement, which is why the three killers differ. The
    // limit of 400 frames makes a lost announcement fail the test instead of hanging it.
    while (shown.size() < 3 && frames < 400) {
        step(1);
        ++frames;
        if (bar->getKillerLabel()->getString() != killer) {
            killer = bar->getKillerLabel()->getString();
            shown.push_back(bar->getTitleLabel()->getString() + " " + killer + ">" +
                            bar->getVictimLabel()->getString());
            framesBetween.push_back(frames);
            frames = 0;
        }
    }
    // The first one shows in the very first frame; the others wait 60 frames and the one extra.
    EXPECT_EQ(framesBetween, (std::vector<int>{1, 61, 61}));
    // The banner, popped up anew for each, hides 2 s after the last.
    EXPECT_TRUE(bar->isVisible());
    // The loop stopped on the frame the last announcement appeared, so the banner is still fading
    // in; 18 frames later it is opaque.
    EXPECT_LT(bar->getOpacity(), 255);
    step(18);
    EXPECT_EQ(bar->getOpacity(), 255);
    // The 18 frames already stepped belong to the same 120, which are 2 s at 60 frames a second.
    step(120 - 18);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(shown, (std::vector<std::string>{"First Blood!!! Ann>Bo", "Destroyed!!! Cy>Dee",
                                               "Double kill!!! Eve>Fay"}));
    EXPECT_EQ(battle->getQueuedKillTips(), 0u);
}

TEST_F(BattleSceneTest, AmmunitionButtonsSelectOnlyWhatThePlayerHas) {
    UserData::getInstance()->setBulletCount(BULLET_DOUBLE, 5);
    BattleScene* battle = openBattle();
    play(0.2f);
    tap(bulletButton(battle, BULLET_BOOM));
    EXPECT_EQ(battle->getCurBulletType(), BULLET_ORDINARY) << "none owned, none picked up";
    EXPECT_FALSE(bulletButton(battle, BULLET_ORDINARY)->isEnabled());

    tap(bulletButton(battle, BULLET_DOUBLE));
    EXPECT_EQ(battle->getCurBulletType(), BULLET_DOUBLE);
    // The scene and the player each hold a current type, and the two must agree or the buttons
    // would show one bullet while another is fired.
    EXPECT_EQ(player(battle)->getCurBulletType(), BULLET_DOUBLE);
    EXPECT_FALSE(bulletButton(battle, BULLET_DOUBLE)->isEnabled());
    EXPECT_TRUE(bulletButton(battle, BULLET_ORDINARY)->isEnabled());
    EXPECT_EQ(bulletLabel(battle, BULLET_DOUBLE, "lbNum"), "x 5");

    // Picked-up bullets are counted apart from owned ones. Adding them does not go through the
    // scene, so the update call that follows is what refreshes the label and starts its flash.
    player(battle)->addTempBulletCount(BULLET_BOOM, 3);
    battle->updateBulletListInfo(BULLET_BOOM, true);
    EXPECT_EQ(bulletLabel(battle, BULLET_BOOM, "lbTempNum"), "x 3");
    engine::Node* picked = bulletButton(battle, BULLET_BOOM)->getChildByName("lbTempNum");
    EXPECT_FLOAT_EQ(picked->getScale(), 0.5f);
    // The count rests at scale 0.5, is above 1.5 after 0.15 s and is back at 0.5 by 0.35 s.
    play(0.15f);
    EXPECT_GT(picked->getScale(), 1.5f) << "the picked-up count flashes";
    play(0.2f);
    EXPECT_FLOAT_EQ(picked->getScale(), 0.5f);
    // None of this type is owned, so the three picked up must be enough to select it.
    tap(bulletButton(battle, BULLET_BOOM));
    EXPECT_EQ(battle->getCurBulletType(), BULLET_BOOM);
}

TEST_F(BattleSceneTest, RunningOutOfTheSelectedAmmunitionFallsBackToTheOrdinaryBullet) {
    BattleScene* battle = openBattle();
    // A single laser bullet: enough to select the type, and gone after one use.
    player(battle)->addTempBulletCount(BULLET_LASER, 1);
    tap(bulletButton(battle, BULLET_LASER));
    ASSERT_EQ(battle->getCurBulletType(), BULLET_LASER);
    player(battle)->useBullet();
    // The fall back is expected from this update, which finds the selected type empty. The laser
    // button is enabled again because it is no longer the selected one, not because bullets are
    // left.
    battle->updateBulletListInfo(BULLET_LASER, false);
    EXPECT_EQ(battle->getCurBulletType(), BULLET_ORDINARY);
    EXPECT_FALSE(bulletButton(battle, BULLET_ORDINARY)->isEnabled());
    EXPECT_TRUE(bulletButton(battle, BULLET_LASER)->isEnabled());
}

// A tank 1920 units away sits on the radar's rim, 153.6 from its centre; beyond that the
// squared ratio pulls markers in, so 3840 units away shows at 76.8.
TEST_F(BattleSceneTest, RadarMarkersScaleWithinRangeAndDrawNearerBeyondIt) {
    BattleScene* battle = openBattle();
    Tank* mine = playerTank(battle);
    std::vector<Tank*> others;
    for (Tank* tank : battle->getBattleLayer()->getTanks()) {
        if (tank != mine) {
            others.push_back(tank);
        }
    }
    ASSERT_EQ(others.size(), 9u);
    const Vec2 at = mine->getPosition();
    for (size_t i = 0; i < others.size(); ++i) {
        // The first tank goes to twice the radar's range and the other eight exactly onto it. In
        // range a unit is 0.08 on the radar, so 1920 gives 153.6. At 3840 that would be 307.2, and
        // the squared ratio (1920 / 3840)^2 = 0.25 brings it to 76.8.
        others[i]->setPosition(at + (i == 0 ? Vec2(0, 3840) : Vec2(-1920, 0)));
    }
    play(0.2f);
    std::vector<float> distances;
    for (engine::Node* marker : battle->getRadarNode()->getChildren()) {
        distances.push_back(marker->getPosition().length());
    }
    ASSERT_EQ(distances.size(), 9u);
    // Relies on the markers standing in the same order as the tanks, so the first marker belongs
    // to the far one.
    EXPECT_NEAR(distances[0], 76.8f, 0.01f);
    for (size_t i = 1; i < distances.size(); ++i) {
        EXPECT_NEAR(distances[i], 153.6f, 0.01f);
    }
}

TEST_F(BattleSceneTest, ATouchOnTheStickOrTheFireButtonReachesTheTankInTheSameFrame) {
    BattleScene* battle = openBattle();
    play(0.5f);
    Tank* tank = playerTank(battle);
    const int facing = tank->getTargetRotation();
    engine::Touch* finger = engine::Touch::create(0, stickCentre(battle));
    // The touch has to outlive the frame stepped between its beginning and its end, so the test
    // holds a reference until it is done.
    finger->retain();
    // Moved before it is sent, so the touch begins 50 off the centre. The side depends on where
    // the tank faces, as pushing the way it already points would leave the target rotation
    // unchanged and prove nothing.
    finger->moveTo(stickCentre(battle) + Vec2(0, facing == 180 ? 50 : -50));
    send(engine::EventTouch::Phase::BEGAN, finger);
    step(1);
    EXPECT_NE(tank->getTargetRotation(), facing);
    EXPECT_TRUE(tank->isMoveAnimating());
    send(engine::EventTouch::Phase::ENDED, finger);
    finger->release();

    play(0.5f);  // a turning tank holds its fire
    const int fired = battle->getBattleLayer()->getShotsFired();
    // A second finger with its own id, so it is not taken for the one that was on the stick.
    engine::Touch* thumb =
        engine::Touch::create(1, battle->getFireButton()->convertToWorldSpaceAR(Vec2()));
    thumb->retain();
    send(engine::EventTouch::Phase::BEGAN, thumb);
    EXPECT_TRUE(battle->isFireHeld());
    step(1);
    EXPECT_EQ(battle->getBattleLayer()->getShotsFired(), fired + 1);
    send(engine::EventTouch::Phase::ENDED, thumb);
    thumb->release();
    EXPECT_FALSE(battle->isFireHeld());
}

TEST_F(BattleSceneTest, TheBackKeyOpensTheLeaveDialogAndClosesItAgainWithoutHoldingTheArena) {
    BattleScene* battle = openBattle();
    pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_BACK_HOME);
    EXPECT_NE(dynamic_cast<PopBackHomeLayer*>(battle->getPopLayer()), nullptr);
    // The battle goes on under this dialog, so its time keeps running.
    EXPECT_FALSE(director()->isPaused());
    pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);
    EXPECT_EQ(battle->getPopLayer(), nullptr);
    // getPopLayer is empty at once; the children are looked through a frame later, to be sure the
    // layer has really left the scene.
    step(1);
    for (engine::Node* child : battle->getChildren()) {
        EXPECT_EQ(dynamic_cast<PopBackHomeLayer*>(child), nullptr) << "the dialog is gone";
    }
}

TEST_F(BattleSceneTest, TouchesOnTheDimmedAreaOfADialogNeverReachTheStick) {
    BattleScene* battle = openBattle();
    pressKey(engine::KeyCode::BACK);
    Joystick* stick = battle->getJoystick();
    // 40 above the centre, where the stick would be touched if the dialog did not lie over it. The
    // knob staying at the centre shows that the dialog took the touch.
    engine::Touch* finger = engine::Touch::create(0, stickCentre(battle) + Vec2(0, 40));
    send(engine::EventTouch::Phase::BEGAN, finger);
    EXPECT_EQ(stick->getKnob(), stick->getCenter());
    send(engine::EventTouch::Phase::ENDED, finger);
    press(battle->getFireButton()->convertToWorldSpaceAR(Vec2()));
    EXPECT_FALSE(battle->isFireHeld());
}

TEST_F(BattleSceneTest, AWindowThatChangesShapeTakesTheHudAlong) {
    BattleScene* battle = openBattle();
    RankNode* rank = battle->getRankNode();
    // The ratios are about 2.33, 1.78 and 1.33. The wide one comes first, so the later two also
    // check that the shrunken parts grow back to full size.
    for (engine::Size frame :
         {engine::Size(2520, 1080), engine::Size(1280, 720), engine::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        director()->setFrameSize(frame.width, frame.height);
        // Read again after each change, because the HUD is placed against the visible area and not
        // the frame.
        Vec2 origin = director()->getVisibleOrigin();
        engine::Size visible = director()->getVisibleSize();
        EXPECT_EQ(stickCentre(battle), origin + Vec2(260, 340));
        // The top right corner in the node's own space. Converting it takes the node's scale into
        // account, so the 20 unit margin must hold for a shrunken list too.
        Vec2 rankCorner = rank->convertToWorldSpace(
            Vec2(rank->getContentSize().width, rank->getContentSize().height));
        EXPECT_NEAR(rankCorner.x, origin.x + visible.width - 20, 0.01f);
        EXPECT_NEAR(rankCorner.y, origin.y + visible.height, 0.01f);
        Vec2 bullets = battle->getBulletList()->convertToWorldSpace(Vec2());
        EXPECT_NEAR(bullets.y, origin.y + 110, 0.01f);
        bool wide = frame.width / frame.height > 2;
        EXPECT_EQ(rank->getScale() < 1, wide);
        EXPECT_EQ(battle->getRadarPlayer()->getParent()->getScale() < 1, wide);
    }
}

}  // namespace
