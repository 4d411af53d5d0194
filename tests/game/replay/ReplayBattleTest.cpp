#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/KeyBindings.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "game/BattleSceneTest.h"
#include "level/LevelScene.h"
#include "menus/PopReliveLayer.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

using engine::KeyCode;

namespace {

// Battles played through the keys and buttons as a person plays them, recorded, then played
// again from the record in a fresh scene: both must end in the same state.
class ReplayBattleTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // The game's own controllers drive the computer tanks, on the generator's numbers.
        UserManager::getInstance()->resetFactories();
        ReplayRecorder::getInstance()->setKeptFolder(keptFolder);
        UserData::getInstance()->setBulletCount(BULLET_BOOM, 6);
        UserData::getInstance()->setBulletCount(BULLET_LASER, 2);
        engine::Random::seed(9);
    }
    void TearDown() override {
        ReplayRecorder::getInstance()->setKeptFolder("");
        std::filesystem::remove_all(keptFolder);
        ReplayPlayer::setPending(nullptr);
        BattleSceneTest::TearDown();
    }

    static KeyCode keyOf(EPlayerAction action) {
        return KeyBindings::getInstance()->keysFor(action).front();
    }

    // A pattern of keys and taps: turns every three quarters of a second, fire held in
    // bursts, a dash and a tap on fire now and then, the explosive and the laser ammunition
    // chosen, and the revive dialog's button pressed when it comes.
    void playScripted(BattleScene* battle, int frames) {
        static const EPlayerAction kTurns[] = {EPlayerAction::MOVE_UP, EPlayerAction::MOVE_RIGHT,
                                               EPlayerAction::MOVE_DOWN, EPlayerAction::MOVE_LEFT};
        KeyCode held = KeyCode::NONE;
        for (int frame = 0; frame < frames && battle->getSceneStatus() == BATTLE_SCENE_RUNNING;
             ++frame) {
            if (frame % 45 == 0) {
                if (held != KeyCode::NONE) {
                    holdKey(held, false);
                }
                held = keyOf(kTurns[(frame / 45) % 4]);
                holdKey(held, true);
            }
            if (frame % 120 == 0 || frame % 120 == 70) {
                holdKey(keyOf(EPlayerAction::FIRE), frame % 120 == 0);
            }
            if (frame % 300 == 150) {
                pressKey(keyOf(EPlayerAction::DASH));
            }
            if (frame % 97 == 13 && battle->getFireButton() != nullptr) {
                tap(battle->getFireButton());
            }
            if (frame == 200 || frame == 900) {
                pressKey(
                    keyOf(frame == 200 ? EPlayerAction::AMMO_BOOM : EPlayerAction::AMMO_LASER));
            }
            if (auto* relive = dynamic_cast<PopReliveLayer*>(battle->getPopLayer())) {
                tap(relive->getPad()->getChildByTag(PopReliveLayer::TAG_RELIVE));
                ++revivesPressed;
            }
            now += 1000.0 / 60.0;
            step(1);
        }
        if (held != KeyCode::NONE) {
            holdKey(held, false);
        }
        holdKey(keyOf(EPlayerAction::FIRE), false);
    }

    // The recorded battle played in a new scene of its kind until the record runs out.
    static ReplayPlayer::Outcome replay(const Replay& replay) {
        ReplayPlayer::setPending(std::make_shared<Replay>(replay));
        UserManager::getInstance()->closeGame();
        BattleScene* scene = replay.mode == MODE_LEVEL ? LevelScene::create(replay.stage)
                                                       : BattleScene::create(replay.mode);
        EXPECT_NE(scene, nullptr);
        EXPECT_NE(scene->getReplayPlayer(), nullptr);
        director()->replaceScene(scene);
        const long limit = replay.frameCount() + 10;
        for (long frame = 0; frame < limit && !ReplayPlayer::getLastOutcome().finished; ++frame) {
            step(1, static_cast<float>(ReplayPlayer::frameTime(kFrame)));
        }
        return ReplayPlayer::getLastOutcome();
    }

    static long count(const Replay& replay, EReplayEvent event) {
        return std::count_if(
            replay.steps.begin(), replay.steps.end(),
            [event](const ReplayStep& s) { return s.isEvent && s.event == event; });
    }

    const std::string keptFolder =
        (std::filesystem::temp_directory_path() / ("korvane-replays-" + std::to_string(getpid())))
            .string();
    int revivesPressed = 0;
};

TEST_F(ReplayBattleTest, ATimedArenaBattleReplaysToTheStateItEndedIn) {
    BattleScene* battle = openBattle(MODE_ARENA_TIMED);
    playScripted(battle, 60 * 60);
    // The clock runs out: the battle ends on its own.
    now += (battle->getCountdownSec() + 2) * 1000.0;
    play(2.0f);
    ASSERT_EQ(battle->getSceneStatus(), BATTLE_SCENE_CLOSED);
    const Replay recorded = ReplayRecorder::getInstance()->getLastReplay();
    EXPECT_EQ(recorded.mode, MODE_ARENA_TIMED);
    EXPECT_EQ(recorded.bullets[BULLET_BOOM], 6);
    EXPECT_GT(recorded.frameCount(), 3000);
    EXPECT_GT(count(recorded, EReplayEvent::FIRE), 10);
    EXPECT_GT(count(recorded, EReplayEvent::DASH), 5);
    EXPECT_EQ(count(recorded, EReplayEvent::SELECT_BULLET), 2);
    EXPECT_EQ(count(recorded, EReplayEvent::REVIVE), revivesPressed);
    EXPECT_GT(revivesPressed, 0) << "the player's tank never fell";
    EXPECT_EQ(count(recorded, EReplayEvent::LEAVE), 0);
    EXPECT_GT(recorded.clockReadings.size(), 60u);

    const ReplayPlayer::Outcome outcome = replay(recorded);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.frames, recorded.frameCount());
    EXPECT_EQ(outcome.digest, recorded.finalDigest);

    // One turn the other way, early on, is another battle.
    Replay turned = recorded;
    auto frame = std::find_if(turned.steps.begin() + 100, turned.steps.end(),
                              [](const ReplayStep& s) { return !s.isEvent; });
    frame->direction = -frame->direction;
    EXPECT_NE(replay(turned).digest, recorded.finalDigest);
}

TEST_F(ReplayBattleTest, AStageLeftHalfwayReplaysToTheStateItWasLeftIn) {
    UserData::getInstance()->setUnlockLevel(3);
    UserData::getInstance()->setCurLevel(3);
    UserManager::getInstance()->closeGame();
    LevelScene* stage = LevelScene::create(3);
    director()->replaceScene(stage);
    step(1);
    playScripted(stage, 40 * 60);
    stage->onSceneClose(false);
    const Replay recorded = ReplayRecorder::getInstance()->getLastReplay();
    EXPECT_EQ(recorded.mode, MODE_LEVEL);
    EXPECT_EQ(recorded.stage, 3);
    EXPECT_EQ(count(recorded, EReplayEvent::LEAVE), 1);

    const ReplayPlayer::Outcome outcome = replay(recorded);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.digest, recorded.finalDigest);
}

TEST_F(ReplayBattleTest, TheDataFolderKeepsTheLastFiveReplays) {
    for (int battle = 0; battle < 7; ++battle) {
        openBattle(MODE_ARENA_ELIMINATION);
        play(0.1f);
    }
    openBattle(MODE_ARENA_ELIMINATION)->onSceneClose(false);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(keptFolder)) {
        kept.push_back(entry.path().filename().string());
    }
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 5u);
    for (const std::string& name : kept) {
        EXPECT_EQ(ReplayFile::load(keptFolder + "/" + name).error, "") << name;
    }
    EXPECT_EQ(ReplayFile::load(keptFolder + "/" + kept.back()).replay,
              ReplayRecorder::getInstance()->getLastReplay());
}

}  // namespace
