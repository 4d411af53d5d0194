/*
 * Replaces both ends of a BattleScene, the source of its commands and the listener it reports to,
 * and checks that the scene goes by them. SetUp installs the Watcher before a battle opens, and
 * the scene gets its controls and observer from it. ScriptedControls hands over the direction,
 * fire and clock a test has set, while Notes writes reports down as lines whose order can be
 * compared. What a test wants from the controls at the opening must be set before openBattle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "arena/BattleControls.h"
#include "arena/BattleObserver.h"
#include "arena/BattleSceneWatcher.h"
#include "engine/ui/Button.h"
#include "game/BattleSceneTest.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Controls of the test's own: a direction and a held fire the test sets, on a clock it moves.
class ScriptedControls : public BattleControls {
public:
    bool takeFrame(float /*dt*/, Vec2& direction, bool& fireHeld) override {
        direction = this->direction;
        fireHeld = fire;
        // False means there is no frame to play: the scene then neither moves the world nor
        // reports a frame.
        return playing;
    }
    int64_t readClock() override { return clock; }
    bool takesInput() const override { return input; }
    void battleClosed() override { ++closings; }

    Vec2 direction;
    bool fire = false;
    bool playing = true;
    bool input = true;
    int64_t clock = 50000;
    int closings = 0;
};

// Everything a scene reports, a line each.
class Notes : public BattleObserver {
public:
    void frame(float /*dt*/, const Vec2& direction, bool fireHeld) override {
        // The cast drops fractions, so a direction of 0.5 would read as 0. The tests here keep to
        // whole numbers.
        lines.push_back("frame " + std::to_string(static_cast<int>(direction.x)) + "," +
                        std::to_string(static_cast<int>(direction.y)) + (fireHeld ? " fire" : ""));
    }
    void event(EReplayEvent event, uint8_t argument) override {
        lines.push_back("event " + std::to_string(static_cast<int>(event)) + " " +
                        std::to_string(argument));
    }
    void clockReading(int64_t millis) override {
        lines.push_back("clock " + std::to_string(millis));
    }
    void end(const BattleLayer& /*layer*/) override { lines.emplace_back("end"); }

    std::vector<std::string> lines;
};

class Watcher : public BattleSceneWatcher {
public:
    BattleControls* takeControls(BattleScene& /*scene*/) override { return controls; }
    BattleObserver* observe(BattleScene& /*scene*/) override { return &notes; }

    // Left null, the scene falls back to the player's own controls.
    BattleControls* controls = nullptr;
    Notes notes;
};

// A battle scene takes its commands from the controls it was given and reports them to its
// observer, whoever they are: the screen's own input reaches it only through controls that
// take it.
class BattleSceneWatcherTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        _previous = BattleScene::setWatcher(&watcher);
    }
    void TearDown() override {
        // The base goes first, while the watcher is still installed; the previous one is put back
        // after that, so later tests do not meet a watcher that no longer exists.
        BattleSceneTest::TearDown();
        BattleScene::setWatcher(_previous);
    }

    // The scene is handed pointers to the controls and to the notes in here, so both are fixture
    // members and not locals of a test: they last until TearDown is over.
    Watcher watcher;
    ScriptedControls controls;

private:
    BattleSceneWatcher* _previous = nullptr;
};

TEST_F(BattleSceneWatcherTest, TheControlsDriveTheTankAndTheObserverHearsWhatTheSceneWasTold) {
    watcher.controls = &controls;
    // Right, as the D key gives it.
    controls.direction = Vec2(-1, 0);
    controls.fire = true;
    BattleScene* battle = openBattle();
    EXPECT_EQ(battle->getControls(), &controls);
    controls.clock += 1000;
    // Waits for the first tick, for at most 120 frames. The controls' clock stands still
    // meanwhile, so the count is 299 whichever frame the tick falls on.
    for (int frame = 0; frame < 120 && battle->getCountdownSec() == 0; ++frame) {
        step(1);
    }
    EXPECT_EQ(battle->getCountdownSec(), 299) << "a second on the controls' clock";
    // Brings the angle into 0 to 359, as % keeps the sign in C++: -270 becomes 90 and so does 450.
    EXPECT_EQ((playerTank(battle)->getTargetRotation() % 360 + 360) % 360, 90);
    battle->commandDash();
    battle->onSceneClose(false);
    // Closing again must add nothing: the notes still finish with one end, and the controls hear
    // of one closing.
    battle->onSceneClose(false);

    const std::vector<std::string>& lines = watcher.notes.lines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "clock 50000") << "the countdown starts on the controls' clock";
    EXPECT_EQ(lines[1], "frame -1,0 fire");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "clock 51000"), 1);
    const std::vector<std::string> last(lines.end() - 3, lines.end());
    // The dash, then the leaving, then the end, with no frame in between as none was stepped.
    EXPECT_EQ(last, (std::vector<std::string>{"event 2 0", "event 5 0", "end"}));
    EXPECT_EQ(controls.closings, 1);
}

TEST_F(BattleSceneWatcherTest, ControlsThatTakeNoInputKeepTheScreensKeysAndButtonsOut) {
    controls.input = false;
    watcher.controls = &controls;
    BattleScene* battle = openBattle();
    const float dashBefore = playerTank(battle)->getDashCDTimePercentage();
    pressKey(KeyCode::SHIFT);
    pressKey(KeyCode::BACK);
    // Calls the button's handler directly, so the refusal must come from the scene and not from a
    // button that missed a touch.
    battle->onButtonClickCallback(battle->getDashButton());
    EXPECT_EQ(playerTank(battle)->getDashCDTimePercentage(), dashBefore);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);
    for (const std::string& line : watcher.notes.lines) {
        // Searching backwards from position 0 can match at the start of the line alone, so npos
        // means the line is not an event.
        EXPECT_EQ(line.rfind("event", 0), std::string::npos) << line;
    }
}

TEST_F(BattleSceneWatcherTest, ControlsOutOfFramesHoldTheWorldStill) {
    watcher.controls = &controls;
    controls.direction = Vec2(0, 1);
    BattleScene* battle = openBattle();
    // Some frames are played first, so the tank is under way and its standing still afterwards
    // means something.
    step(10);
    controls.playing = false;
    const Vec2 stopped = playerTank(battle)->getPosition();
    const size_t reported = watcher.notes.lines.size();
    step(30);
    EXPECT_EQ(playerTank(battle)->getPosition(), stopped);
    EXPECT_EQ(watcher.notes.lines.size(), reported) << "no frame played, none reported";
}

TEST_F(BattleSceneWatcherTest, WithoutControlsOfItsOwnTheSceneTakesThePlayers) {
    BattleScene* battle = openBattle();
    ASSERT_NE(battle->getControls(), nullptr);
    EXPECT_TRUE(battle->getControls()->takesInput());
    pressKey(KeyCode::BACK);
    EXPECT_EQ(battle->getCurPopDialogType(), POP_BACK_HOME);
}

}  // namespace
