/*
 * Plays a battle through the keyboard and gamepad and checks what becomes of the tank, the
 * ammunition, the dialogs and the sound. Held keys are state that a frame reads, so those tests
 * let at least one frame pass with step or play before looking. Pressed keys act immediately, and
 * their effect is checked without a frame between. Bindings come from KeyBindings and the held
 * state from PlayerControls, both shared singletons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyBindings.h"
#include "data/UserData.h"
#include "flow/GameApplication.h"
#include "game/BattleSceneTest.h"
#include "menus/PopBackHomeLayer.h"
#include "utils/PlayerControls.h"

using engine::KeyCode;

namespace {

class BattleControlsTest : public BattleSceneTest {
protected:
    // A battle half a second in, the player's tank settled and able to fire.
    BattleScene* settledBattle() {
        BattleScene* battle = openBattle();
        play(0.5f);
        return battle;
    }
    // Number keys have the character itself as their code, so '3' becomes the key 3.
    static KeyCode digit(char d) { return static_cast<KeyCode>(d); }
};

TEST_F(BattleControlsTest, ADirectionKeySteersTheTankInTheFrameItIsPressed) {
    struct Case {
        KeyCode key;
        int facing;
    };
    BattleScene* battle = settledBattle();
    // The rows mix letters, an arrow and the pad, and each asks for a facing different from the
    // one before, so a turn that did not happen cannot pass unnoticed.
    for (const Case& c : {Case{KeyCode::D, 90}, Case{KeyCode::DOWN_ARROW, 180},
                          Case{KeyCode::PAD_LEFT, 270}, Case{KeyCode::W, 0}}) {
        Tank* tank = playerTank(battle);
        holdKey(c.key, true);
        step(1);
        // The target rotation may be negative or more than a full turn, and % keeps the sign: -90
        // gives -90, plus 360 is 270, which the second % leaves alone.
        EXPECT_EQ((tank->getTargetRotation() % 360 + 360) % 360, c.facing)
            << KeyBindings::nameOfKey(c.key);
        EXPECT_TRUE(tank->isMoveAnimating());
        holdKey(c.key, false);
        play(0.3f);
    }
    step(1);
    EXPECT_FALSE(playerTank(battle)->isMoveAnimating()) << "no key, no stick: the tank stops";
}

TEST_F(BattleControlsTest, TheLastDirectionPressedLeadsWhileSeveralAreHeld) {
    BattleScene* battle = settledBattle();
    holdKey(KeyCode::D, true);
    holdKey(KeyCode::W, true);
    step(1);
    EXPECT_EQ(playerTank(battle)->getTargetRotation() % 360, 0);
    // D was held all along, so letting go of W hands the lead back to it without a new press.
    holdKey(KeyCode::W, false);
    step(1);
    EXPECT_EQ(playerTank(battle)->getTargetRotation() % 360, 90);
    holdKey(KeyCode::D, false);
}

TEST_F(BattleControlsTest, FireHeldShootsInTheSameFrameAndDashActsAtOnce) {
    BattleScene* battle = settledBattle();
    BattleLayer* layer = battle->getBattleLayer();
    // Shots are compared with this count, so the test does not depend on what was fired before.
    const int fired = layer->getShotsFired();
    holdKey(KeyCode::SPACE, true);
    step(1);
    EXPECT_EQ(layer->getShotsFired(), fired + 1);
    holdKey(KeyCode::SPACE, false);
    // A second is long enough for a further shot if the trigger were still taken as held.
    play(1.0f);
    EXPECT_EQ(layer->getShotsFired(), fired + 1) << "released, the fire stops";

    // 0 means the dash is ready. After the key it must be above 0 without a frame having passed,
    // which shows the dash began in the key press itself.
    ASSERT_FLOAT_EQ(playerTank(battle)->getDashCDTimePercentage(), 0);
    pressKey(KeyCode::SHIFT);
    EXPECT_GT(playerTank(battle)->getDashCDTimePercentage(), 0);
}

TEST_F(BattleControlsTest, NumberKeysAndShouldersChooseOnlyAmmunitionThePlayerHas) {
    // The stock has to be set before the battle opens, because the player's rounds are taken from
    // UserData when the battle starts.
    UserData::getInstance()->setBulletCount(BULLET_DOUBLE, 3);
    UserData::getInstance()->setBulletCount(BULLET_LASER, 1);
    BattleScene* battle = settledBattle();
    struct Case {
        KeyCode key;
        EBulletType chosen;
    };
    // The rows build on each other: the shoulder buttons move on from the kind chosen by the row
    // before, so reordering them changes the expected results. A number key for a kind not owned
    // leaves the choice as it was.
    const Case cases[] = {
        {digit('2'), BULLET_ORDINARY},  // none owned
        {digit('3'), BULLET_DOUBLE},
        {KeyCode::PAD_RIGHT_SHOULDER, BULLET_LASER},
        {KeyCode::PAD_RIGHT_SHOULDER, BULLET_ORDINARY},  // round, past the empty kind
        {KeyCode::PAD_LEFT_SHOULDER, BULLET_LASER},
        {digit('1'), BULLET_ORDINARY},
    };
    for (const Case& c : cases) {
        pressKey(c.key);
        EXPECT_EQ(battle->getCurBulletType(), c.chosen) << KeyBindings::nameOfKey(c.key);
        // The scene and the player's record each hold the current kind, and the two must agree.
        EXPECT_EQ(player(battle)->getCurBulletType(), c.chosen);
    }
}

TEST_F(BattleControlsTest, TheBackActionOpensTheLeaveDialogFromWhateverKeyItIsBoundTo) {
    BattleScene* battle = settledBattle();
    // Both pad buttons lead to the same action: the first press opens the dialog and the second
    // closes it.
    pressKey(KeyCode::PAD_START);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_BACK_HOME);
    pressKey(KeyCode::PAD_BACK);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);

    // Binding the action to Q takes it away from its earlier keys; it does not add one more.
    KeyBindings::getInstance()->parse("back = Q\n");
    pressKey(KeyCode::BACK);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE) << "Escape no longer goes back";
    pressKey(static_cast<KeyCode>('Q'));
    EXPECT_EQ(battle->getCurPopDialogType(), POP_BACK_HOME);
}

TEST_F(BattleControlsTest, TheSoundKeySwitchesTheStoredSoundAnywhere) {
    openBattle();
    ASSERT_TRUE(UserData::getInstance()->getSoundStatus());
    pressKey(static_cast<KeyCode>('M'));
    EXPECT_FALSE(UserData::getInstance()->getSoundStatus());
    // The new value is already in the settings while the battle is still going on.
    EXPECT_EQ(UserData::getInstance()->getStringVariables("tank_db_sound", ""), "0.000000");
    pressKey(static_cast<KeyCode>('M'));
    EXPECT_TRUE(UserData::getInstance()->getSoundStatus());
}

TEST_F(BattleControlsTest, KeysHeldWhenTheWindowGoesAwayAreLetGo) {
    BattleScene* battle = settledBattle();
    holdKey(KeyCode::SPACE, true);
    holdKey(KeyCode::A, true);
    // A local application object is enough to send the two window events, because the held keys
    // live in the PlayerControls singleton.
    GameApplication application;
    // No release is sent for the space bar or A, so leaving for the background has to clear them
    // itself; otherwise the tank would go on driving and firing after the return.
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_FALSE(PlayerControls::getInstance()->isHeld(EPlayerAction::FIRE));
    // A default Vec2 is the zero vector, meaning no direction.
    EXPECT_EQ(PlayerControls::getInstance()->getDirection(), engine::Vec2());
    const int fired = battle->getBattleLayer()->getShotsFired();
    play(1.0f);
    EXPECT_EQ(battle->getBattleLayer()->getShotsFired(), fired);
}

}  // namespace
