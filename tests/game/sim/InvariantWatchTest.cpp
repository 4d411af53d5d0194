#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "game/ArenaFixture.h"
#include "sim/ArenaSimulation.h"
#include "sim/InvariantWatch.h"
#include "sim/LevelSimulation.h"
#include "sim/SimPilot.h"
#include "sim/SimulationReport.h"
#include "world/Bullet.h"

namespace {

// The watch over a small arena world of the test's own: a player and a computer tank, placed
// by hand, which a case then breaks in one way.
class InvariantWatchTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        freshWorld();
    }
    void freshWorld() {
        if (layer) {
            layer->removeFromParent();
            battle.reset();  // before the next one registers
        }
        ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
        layer->setGameStatus(BattleLayer::kStatusRunning);
        player = addPlayer({300, 300});
        bot = addTank({960, 720});
        ASSERT_NE(bot, nullptr);
        frame = 0;
    }

    // The rules broken in the next frame.
    std::vector<std::string> nextFrame(InvariantWatch& watch) {
        step(1);
        watch.afterFrame(*layer, ++frame);
        std::vector<std::string> rules;
        for (const InvariantFailure& failure : watch.getFailures()) {
            rules.push_back(failure.rule);
        }
        return rules;
    }

    Tank* player = nullptr;
    Tank* bot = nullptr;
    long frame = 0;
};

using Rules = std::vector<std::string>;

constexpr uint32_t kSolidGid = 3;

TEST_F(InvariantWatchTest, ASoundWorldPassesAndEachWayOfBreakingItIsNamed) {
    struct Case {
        const char* rule;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"inside the battlefield", [this] { bot->setPosition(-50.0f, 720.0f); }},
        {"life", [this] { bot->setLife(bot->getMaxLife() + 1); }},
        {"only live objects listed",
         [this] {
             layer->spawnBullet(bot->getUserID(), 1, {960, 1200}, 0, bot->getCamp())
                 ->destroy(false);
         }},
        {"kills and deaths", [this] { layer->updateKDA(player->getUserID(), bot->getUserID()); }},
        {"registry and world", [this] { userOf(bot)->setMovingObject(nullptr); }},
        {"only live objects listed",
         [this] { layer->getTileMap()->addMovingObject(Tank::create(layer, 0, 1, 0.0f)); }},
        // A wall tile put under the bot's centre, which lies on the line above row 23 (from
        // the bottom) of column 32 and so counts as on that tile, as the movement check sees it.
        {"tanks clear of walls",
         [this] {
             layer->getTileMap()->getTerrainLayer(0)->setTileGID(kSolidGid, 32, kChunkH - 1 - 23);
         }},
        {"pickup counts",
         [this] {
             for (size_t i = 0; i <= BattleLayer::kMedikitObjectCount; ++i) {
                 layer->spawnMedikitObjects({600, 600});
             }
         }},
    };
    for (const Case& c : cases) {
        freshWorld();
        InvariantWatch watch(0);
        watch.begin(*layer);
        EXPECT_EQ(nextFrame(watch), Rules()) << c.rule;
        c.breakIt();
        EXPECT_EQ(nextFrame(watch), Rules{c.rule});
    }
}

// A tank still turning fires at a slant, and a double shot then sets its pair further apart
// than its spacing: fired close under the top edge, the outer bullet lies that far beyond it.
TEST_F(InvariantWatchTest, ADoubleShotAtASlantMayLieItsOffsetBeyondTheEdgeAndNoFurther) {
    constexpr int kLevel = 4;
    constexpr float kSlant = 25.5f;
    const engine::Vec2 offset = BattleLayer::doubleShotOffset(kLevel, kSlant);
    ASSERT_GT(offset.y, BattleLayer::doubleShotSpacing(kLevel));
    const float top = layer->getTileMap()->getMapSize().height;
    User* shooter = userOf(bot);
    shooter->setOwnerBulletCount(BULLET_DOUBLE, 1);
    shooter->setCurBulletType(BULLET_DOUBLE);

    InvariantWatch watch(0);
    watch.begin(*layer);
    Bullet* inner =
        layer->spawnBullet(bot->getUserID(), kLevel, {960, top - 2}, kSlant, bot->getCamp());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->getBulletType(), BULLET_DOUBLE);
    watch.afterFrame(*layer, ++frame);
    EXPECT_TRUE(watch.getFailures().empty()) << watch.getFailures().front().detail;

    inner->setPosition(960, top + offset.y + 1);
    watch.afterFrame(*layer, ++frame);
    ASSERT_EQ(watch.getFailures().size(), 1u);
    EXPECT_EQ(watch.getFailures().front().rule, "inside the battlefield");
}

TEST_F(InvariantWatchTest, AKillBookedWithItsTankDestroyedKeepsTheBooksAndTheDropsAllowed) {
    InvariantWatch watch(0);
    watch.begin(*layer);
    layer->updateKDA(player->getUserID(), bot->getUserID());
    layer->destroyTank(bot);
    EXPECT_EQ(nextFrame(watch), Rules());
    EXPECT_EQ(layer->getPowerObjects().size(), 2u);  // the record's outPower
}

TEST_F(InvariantWatchTest, ABattleRunningPastItsLimitIsStoppedUnlessItHasEnded) {
    InvariantWatch watch(2);
    watch.begin(*layer);
    step(2);
    EXPECT_TRUE(watch.afterFrame(*layer, 2));
    EXPECT_FALSE(watch.afterFrame(*layer, 3));
    EXPECT_EQ(watch.getFailures().at(0).rule, InvariantWatch::kTimeLimit);

    InvariantWatch ended(2);
    ended.begin(*layer);
    ended.end(*layer);
    EXPECT_TRUE(ended.afterFrame(*layer, 3));
    EXPECT_TRUE(ended.getFailures().empty());
}

// The game's controller, watched, drives a tank that something holds where it is.
TEST_F(InvariantWatchTest, ABotHeldInPlaceWhileOrderedToMoveIsStuckAfterTenSeconds) {
    UserManager::getInstance()->setBotFactory([] { return SimPilot::create(false, nullptr); });
    const engine::Vec2 at(960, 1200);
    Tank* held = addTank(at);
    auto* pilot = dynamic_cast<SimPilot*>(userOf(held));
    ASSERT_NE(pilot, nullptr);
    InvariantWatch watch(0);
    watch.begin(*layer);
    Rules broken;
    int frames = 0;
    while (broken.empty() && frames < 11 * 60) {
        pilot->drive(kFrame);
        ASSERT_TRUE(pilot->wasMoveOrdered());
        held->setPosition(at);
        broken = nextFrame(watch);
        ++frames;
    }
    EXPECT_EQ(broken, Rules{"no bot stuck"});
    EXPECT_EQ(frames, BattleRecorder::kStuckStayFrames + 1);
}

// Whole battles and stages of the game's own content, as the soak runs them, the world going
// on a while after each end.
class SoakedBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoots = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    }
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(_previousRoots); }

    static std::string describe(const InvariantWatch& watch) {
        std::string text;
        for (const InvariantFailure& f : watch.getFailures()) {
            text += f.rule + ": " + f.detail + " (frame " + std::to_string(f.frame) + ")\n";
        }
        return text;
    }

private:
    std::vector<std::string> _previousRoots;
};

TEST_F(SoakedBattleTest, ShortBattlesOfBothRulesAndAStageOfEachKindKeepEveryInvariant) {
    {
        ArenaSimulation arena;
        ASSERT_TRUE(arena.isReady());
        for (EGameMode rule : {MODE_ARENA_TIMED, MODE_ARENA_ELIMINATION}) {
            BattleSettings settings{rule, 20, 5, 3};
            InvariantWatch watch(21 * 60);
            const BattleResult result = arena.runBattle(settings, &watch);
            EXPECT_EQ(describe(watch), "") << SimulationReport::ruleName(rule);
            EXPECT_EQ(watch.getFrames(), result.frames + 3 * 60);
        }
    }
    LevelSimulation stages;
    ASSERT_TRUE(stages.isReady());
    for (int stage : {4, 5}) {
        InvariantWatch watch(0);
        const StageRun run = stages.runStage(stage, 2, 120, &watch, 3);
        EXPECT_EQ(describe(watch), "") << "stage " << stage;
        EXPECT_FALSE(run.timedOut) << "stage " << stage;
    }
}

}  // namespace
