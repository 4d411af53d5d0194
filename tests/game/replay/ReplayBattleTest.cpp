#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ai/EnemyAI.h"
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
#include "replay/StateDigest.h"

using engine::KeyCode;

namespace {

// Battles played through the keys and buttons as a person plays them, recorded, then played
// again from the record in a fresh scene: both must end in the same state.
class ReplayBattleTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // The game's own controllers drive the computer tanks, on the generator's numbers.
        EnemyAI::install();
        ReplayRecorder::getInstance()->setKeptFolder(keptFolder);
        UserData::getInstance()->setBulletCount(BULLET_BOOM, 6);
        UserData::getInstance()->setBulletCount(BULLET_LASER, 2);
        engine::Random::seed(16);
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
        EXPECT_NE(dynamic_cast<ReplayPlayer*>(scene->getControls()), nullptr);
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

    struct ProgramRun {
        int status = -1;
        std::string out;
        std::string err;
    };
    // The game program with `arguments`, sound off; what it printed and its exit status.
    ProgramRun runProgram(const std::string& arguments) const {
        const std::string out = keptFolder + "/program.out";
        const std::string err = keptFolder + "/program.err";
        const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + KORVANE_PROGRAM +
                                    "' " + arguments + " >'" + out + "' 2>'" + err + "'";
        ProgramRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(out);
        run.err = readFile(err);
        return run;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // With KORVANE_KEEP_REPLAYS naming a folder, the records go there too: they are the
    // desktop's recorded battles that the other builds play again (tests/sims/Record.cmake).
    static void keepAsFixture(const Replay& replay, const std::string& name) {
        if (const char* folder = std::getenv("KORVANE_KEEP_REPLAYS"); folder != nullptr) {
            std::string error;
            EXPECT_TRUE(ReplayFile::save(replay, std::string(folder) + "/" + name, error)) << error;
        }
    }
    std::string save(const Replay& replay, const std::string& name) const {
        std::filesystem::create_directories(keptFolder);
        const std::string path = keptFolder + "/" + name;
        std::string error;
        EXPECT_TRUE(ReplayFile::save(replay, path, error)) << error;
        return path;
    }
    // The record plays again through the program, headless and in the window, to the digest
    // it was recorded with. The window steps the frame interval: on the measured time, an
    // offscreen window draws the loading scene's and the end's seconds as fast as it can, for
    // thousands of frames; the cut replay below plays on the measured time.
    void expectTheProgramReplays(const Replay& recorded, const std::string& file) const {
        keepAsFixture(recorded, file);
        const std::string path = save(recorded, file);
        const std::string digest = "digest " + StateDigest::toHex(recorded.finalDigest) + "\n";
        for (const char* how :
             {"sim --replay", "--offscreen --window 240x180 --fixed-dt --replay"}) {
            SCOPED_TRACE(how);
            const ProgramRun run = runProgram(std::string(how) + " '" + path + "'");
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_NE(run.out.find(digest + "the same as the recorded battle's"), std::string::npos)
                << run.out;
        }
    }

    const std::string keptFolder =
        (std::filesystem::temp_directory_path() / ("korvane-replays-" + std::to_string(getpid())))
            .string();
    int revivesPressed = 0;
};

TEST_F(ReplayBattleTest, ATimedArenaBattleReplaysToTheStateItEndedIn) {
    BattleScene* battle = openBattle(MODE_ARENA_TIMED);
    // Long enough for the player's tank to fall once among bots that find their way about.
    playScripted(battle, 80 * 60);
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
    keepAsFixture(recorded, "arena-revived.kvr");

    const ReplayPlayer::Outcome outcome = replay(recorded);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.frames, recorded.frameCount());
    EXPECT_EQ(outcome.digest, recorded.finalDigest);

    // A second of driving the other way, early on, is another battle (a single frame may be
    // taken back by a wall the tank stands against).
    Replay turned = recorded;
    int turnedFrames = 0;
    for (auto step = turned.steps.begin() + 100; step != turned.steps.end() && turnedFrames < 60;
         ++step) {
        if (!step->isEvent) {
            step->direction = -step->direction;
            ++turnedFrames;
        }
    }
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

// The replay gives a tap back in the frame's update; the shot must leave there in the battle
// too, or its bullet flies a frame ahead of its replay.
TEST_F(ReplayBattleTest, ATapOnFireReplaysWithItsBulletWhereItFlew) {
    BattleScene* battle = openBattle(MODE_ARENA_ELIMINATION);
    play(0.5f);
    const size_t before = battle->getBattleLayer()->getBullets().size();
    tap(battle->getFireButton());
    step(3);  // the shot still in flight
    ASSERT_EQ(battle->getBattleLayer()->getShotsFired(), 1);
    ASSERT_GT(battle->getBattleLayer()->getBullets().size(), before);
    battle->onSceneClose(false);
    const Replay recorded = ReplayRecorder::getInstance()->getLastReplay();
    EXPECT_EQ(count(recorded, EReplayEvent::FIRE), 1);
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

namespace {

// The program plays the records again on its own: in the window (offscreen), and headless.
TEST_F(ReplayBattleTest, TheProgramReplaysAnArenaBattleDrawnAndHeadless) {
    BattleScene* battle = openBattle(MODE_ARENA_TIMED);
    playScripted(battle, 8 * 60);
    now += (battle->getCountdownSec() + 2) * 1000.0;
    play(2.0f);
    expectTheProgramReplays(ReplayRecorder::getInstance()->getLastReplay(), "arena.kvr");
}

TEST_F(ReplayBattleTest, TheProgramReplaysAnAwardStageDrawnAndHeadless) {
    UserData::getInstance()->setUnlockLevel(5);
    UserData::getInstance()->setCurLevel(5);
    UserManager::getInstance()->closeGame();
    LevelScene* stage = LevelScene::create(5);
    director()->replaceScene(stage);
    step(1);
    playScripted(stage, 6 * 60);
    stage->onSceneClose(false);
    const Replay award = ReplayRecorder::getInstance()->getLastReplay();
    ASSERT_EQ(award.stage, 5);
    expectTheProgramReplays(award, "stage.kvr");
}

// A run that ends in the middle of a battle leaves a replay that stops there. Played in the
// window, the battle then stands still where the recording stopped while the end stays on
// screen, and its countdown, still asking the clock every second, is not taken for a battle
// that went another way.
TEST_F(ReplayBattleTest, AReplayCutInTheMiddleOfABattleEndsInTheWindowWithoutClockComplaints) {
    BattleScene* battle = openBattle(MODE_ARENA_TIMED);
    playScripted(battle, 4 * 60);
    director()->replaceScene(engine::Scene::create());
    step(2);
    const Replay cut = ReplayRecorder::getInstance()->getLastReplay();
    ASSERT_GT(cut.frameCount(), 0);
    const std::string path = save(cut, "cut.kvr");
    for (const char* how : {"sim --replay", "--offscreen --window 240x180 --replay"}) {
        SCOPED_TRACE(how);
        const ProgramRun run = runProgram(std::string(how) + " '" + path + "'");
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("the same as the recorded battle's"), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("clock"), std::string::npos) << run.err;
    }
}

TEST_F(ReplayBattleTest, TheProgramRefusesAReplayItCannotPlayWhole) {
    BattleScene* battle = openBattle(MODE_ARENA_ELIMINATION);
    play(0.5f);
    battle->onSceneClose(false);
    Replay otherContent = ReplayRecorder::getInstance()->getLastReplay();
    otherContent.contentDigest ^= 1;
    const std::string whole = ReplayFile::serialize(ReplayRecorder::getInstance()->getLastReplay());
    std::string otherVersion = whole;
    otherVersion[8] = 9;
    std::string garbled = whole;
    garbled[garbled.size() - 5] = static_cast<char>(garbled[garbled.size() - 5] ^ 0x40);
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {ReplayFile::serialize(otherContent), "was recorded on other game content"},
        {otherVersion, "was written in replay format 9; this build plays format 2 only"},
        {garbled, "is damaged"},
        {whole.substr(0, whole.size() - 3), "is cut short"},
        {whole.substr(0, 12), "is cut short"},
        {"not a replay at all", "is not a Korvane replay"},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(keptFolder);
        const std::string path = keptFolder + "/refused.kvr";
        std::ofstream(path, std::ios::binary) << c.bytes;
        for (const char* how : {"sim --replay", "--offscreen --window 240x180 --replay"}) {
            SCOPED_TRACE(std::string(how) + ": " + c.message);
            const ProgramRun run = runProgram(std::string(how) + " '" + path + "'");
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("the replay " + path), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(run.out.find("digest"), std::string::npos) << "nothing was played";
        }
    }
}

// What is named as a replay may be no replay file at all: the program says so and plays
// nothing, neither headless nor in the window. An empty name once played an ordinary battle.
TEST_F(ReplayBattleTest, TheProgramRefusesAReplayNameThatIsNoFile) {
    std::filesystem::create_directories(keptFolder + "/folder.kvr");
    const std::string fifo = keptFolder + "/fifo.kvr";
    ::mkfifo(fifo.c_str(), 0600);
    const struct {
        std::string path;
        const char* message;
        int status;
    } cases[] = {
        {"", "--replay: expected the name of a replay file", 105},
        {keptFolder + "/folder.kvr", "is a folder, not a file", 1},
        {fifo, "is a pipe, not a file", 1},
    };
    for (const auto& c : cases) {
        for (const char* how : {"sim --replay", "--offscreen --window 240x180 --replay"}) {
            SCOPED_TRACE(std::string(how) + " '" + c.path + "'");
            const ProgramRun run = runProgram(std::string(how) + " '" + c.path + "'");
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(run.out.find("digest"), std::string::npos) << "nothing was played";
        }
    }
}

}  // namespace
