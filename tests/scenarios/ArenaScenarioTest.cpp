/*
 * Plays one arena session from start-up to the return home and checks the game's state at stops
 * along the way. The wall clock moves with the stepped frames, and a recording host logs the ad
 * calls, which hostRequests hands out in batches. The test is a single chain: a stage starts from
 * the scene, the coins and the requests that the stage before it left behind, so a failed ASSERT
 * ends it there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "flow/GameApplication.h"
#include "flow/GameTransitionScene.h"
#include "game/SceneTest.h"
#include "menus/HomeScene.h"
#include "menus/PopReliveLayer.h"
#include "sim/ControlsPilot.h"
#include "world/Tank.h"

namespace {

// The whole way a player goes: start-up, the loading scene, home, a timed arena battle with
// the game's controller playing the player's seat through the keys, a revive, the result,
// home again, and the lifetime totals read back after the store was closed.
class ArenaScenarioTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        director()->reset();
        engine::Random::seed(11);
        // The clock reads this fixture's `now`, so TearDown has to take the source away before the
        // fixture is gone.
        engine::Clock::setSource([this] { return static_cast<int64_t>(now); });
        // A host that could show native ads, so every request the game makes is heard.
        host = &installRecordingHost({{"CanPlayNativeAd", 1}, {"PlayNativeAd", 0}});
        // Must be set before the battle is created, since the battle's player is later expected to
        // be a ControlsPilot.
        UserManager::getInstance()->setPlayerFactory([] { return ControlsPilot::create(); });
    }
    void TearDown() override {
        UserManager::getInstance()->resetFactories();
        engine::Clock::setSource(nullptr);
        SceneTest::TearDown();
    }

    // Frames of 1/60 s with the wall clock keeping pace, until `done` or `seconds` ran out;
    // whether `done` came.
    template <class Done>
    bool playUntil(Done done, float seconds) {
        // `done` is asked before each frame and once more after the last, so a condition met by
        // the final frame still counts, and one that already holds steps nothing. 2.5 seconds make
        // at most 150 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) {
                return true;
            }
            // The clock moves first, so the frame already sees its new time. `now` is a double
            // because a frame is 16.67 ms; whole milliseconds would drift from the stepped time.
            now += 1000.0 / 60.0;
            step(1);
        }
        return done();
    }
    template <class Scene>
    bool reach(float seconds) {
        return playUntil([] { return dynamic_cast<Scene*>(director()->getRunningScene()); },
                         seconds);
    }
    // The host methods asked for since the last look, ads and the quit dialog only.
    std::vector<std::string> hostRequests() {
        std::vector<std::string> asked;
        // Each call starts where the last one stopped, so an expectation covers just the requests
        // made since the one before it. Leaving out or moving a call changes what the next one
        // must list.
        for (size_t i = _seenCalls; i < host->calls.size(); ++i) {
            const std::string& method = host->calls[i].method;
            if (method != "CanPlayNativeAd") {
                asked.push_back(method);
            }
        }
        _seenCalls = host->calls.size();
        return asked;
    }

    double now = 1700000000000.0;

private:
    size_t _seenCalls = 0;
};

TEST_F(ArenaScenarioTest, FromStartUpThroughABattleAndItsResultBackHome) {
    GameApplication::startGame();
    ASSERT_NE(dynamic_cast<GameTransitionScene*>(director()->getRunningScene()), nullptr);
    ASSERT_TRUE(reach<HomeScene>(2.5f));
    EXPECT_EQ(hostRequests(), std::vector<std::string>{"HideNativeAd"})
        << "the first loading scene asks for no ad";

    auto* home = dynamic_cast<HomeScene*>(director()->getRunningScene());
    tap(home->getNameField());
    // The spaces around the name must be gone by the time the battle's player is asked for it.
    home->getNameField()->insertText(" Pilot ");
    tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_ARENA));
    ASSERT_TRUE(reach<BattleScene>(3.0f));
    EXPECT_EQ(hostRequests(), (std::vector<std::string>{"PlayNativeAd", "HideNativeAd"}))
        << "every later loading scene offers an ad";
    auto* battle = dynamic_cast<BattleScene*>(director()->getRunningScene());
    BattleLayer* world = battle->getBattleLayer();
    auto* pilot = dynamic_cast<ControlsPilot*>(world->getPlayer());
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->getName(), "Pilot");
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 10u);

    // The player's tank falls with time left: the revive dialog, then the tank again.
    const engine::Vec2 spawn = world->getPlayerTank()->getPosition();
    float farthest = 0;
    ASSERT_TRUE(playUntil(
        [&] {
            // The player has no tank between being destroyed and being revived, so the pointer is
            // checked in each frame.
            if (Tank* tank = world->getPlayerTank()) {
                farthest = std::max(farthest, tank->getPosition().distance(spawn));
            }
            return battle->getCurPopDialogType() == POP_RELIVE;
        },
        240.0f))
        << "the pilot was never destroyed";
    EXPECT_GT(farthest, 60.0f) << "the pilot drove through the direction keys";
    EXPECT_EQ(hostRequests(), std::vector<std::string>{"PlayNativeAd"});
    EXPECT_GT(pilot->getKeysSent(), 0);
    EXPECT_GT(world->getShotsFired(), 0) << "the pilot's shots came through the fire key";
    ASSERT_TRUE(playUntil([&] { return world->getPlayerTank() != nullptr; }, 5.0f));
    EXPECT_EQ(battle->getCurPopDialogType(), POP_NONE);
    EXPECT_EQ(pilot->getDeaths(), 1);
    EXPECT_EQ(hostRequests(), std::vector<std::string>{"HideNativeAd"});

    // Time runs out with the player alive: the result.
    now += (battle->getCountdownSec() - 5) * 1000.0;
    ASSERT_TRUE(
        playUntil([&] { return dynamic_cast<ResultLayer*>(battle->getPopLayer()); }, 10.0f));
    ASSERT_NE(world->getPlayerTank(), nullptr);
    // A copy, as the figures are compared again after the battle has been left and the store
    // reopened.
    const ResultData result = UserData::getInstance()->getBattleResult();
    EXPECT_EQ(result.gameMode, MODE_ARENA_TIMED);
    EXPECT_EQ(result.kills, pilot->getKills());
    EXPECT_EQ(result.deaths, pilot->getDeaths());
    EXPECT_GT(result.coins, 0);
    // The purse holds exactly this battle's coins, so they are paid in by the time the result
    // shows, while the time totals are still unwritten.
    EXPECT_EQ(UserData::getInstance()->getCoin(), result.coins);
    EXPECT_EQ(hostRequests(), (std::vector<std::string>{"HideNativeAd", "PlayNativeAd"}));
    EXPECT_FALSE(settings.store()->hasKey("tank_db_total_time_")) << "not booked yet";

    auto* screen = dynamic_cast<ResultLayer*>(battle->getPopLayer());
    // The predicate never holds, so this runs a full second of frames with the result on screen
    // before the first tap.
    playUntil([] { return false; }, 1.0f);
    tap(screen->getButton(ResultLayer::TAG_BACK));
    // A second tap must not book the battle twice: the totals read below have to equal one result,
    // not double it.
    tap(screen->getButton(ResultLayer::TAG_BACK));
    ASSERT_TRUE(reach<HomeScene>(3.0f));
    EXPECT_TRUE(UserManager::getInstance()->getUsers().empty());
    EXPECT_EQ(UserManager::getInstance()->getBattleScene(), nullptr);
    EXPECT_EQ(hostRequests(), (std::vector<std::string>{"HideNativeAd", "HideNativeAd",
                                                        "PlayNativeAd", "HideNativeAd"}));

    // The totals outlive the store's closing, booked once.
    settings.reopen();
    // Reads the values back from the reopened store, so the totals checked next do not come from
    // what the battle left in memory.
    UserData::getInstance()->init();
    const ResultData& totals = UserData::getInstance()->getTimeTotals();
    EXPECT_EQ(totals.kills, result.kills);
    EXPECT_EQ(totals.deaths, result.deaths);
    EXPECT_EQ(totals.killsRank, result.killsRank);
    EXPECT_EQ(totals.deathsRank, result.deathsRank);
    EXPECT_EQ(UserData::getInstance()->getUserName(), "Pilot");
    home = HomeScene::create();
    std::vector<std::string> board;
    // Collects the board's label texts in draw order. The comparison is with the whole list, so an
    // extra label or a changed order fails as well.
    home->getBoardNode()->visitInDrawOrder([&board](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            board.push_back(label->getString());
        }
    });
    EXPECT_EQ(board, (std::vector<std::string>{
                         std::to_string(result.kills), std::to_string(result.deaths),
                         std::to_string(result.killsRank), std::to_string(result.deathsRank)}));
}

}  // namespace
