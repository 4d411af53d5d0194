/*
 * Exercises the participant list kept by the UserManager singleton: joining and its limits, ids,
 * names, camps, factories, ticking with removal, ranking, target search and sound volume. Apart
 * from the checks made without a battle, a test puts a FakeBattleScene on the stack and calls
 * join, which makes a tank and asks the manager for a participant bound to it. The manager
 * outlives the single test, so ids are compared with each other instead of with fixed numbers. The
 * autorelease pool is drained after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/EnemyAI.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/FakeBattleScene.h"
#include "game/FreshSettings.h"
#include "support/ResourceFolder.h"
#include "world/MovingObject.h"

namespace {

class Body : public MovingObject {
public:
    static Body* create(const engine::Vec2& at = {}, uint64_t camp = MovingObject::kNoCamp) {
        auto* body = engine::autoreleased(new Body(), true);
        body->setPosition(at);
        body->setCamp(camp);
        // getEnemy and getValidUser pass over a tank whose flag is false, so a Body starts out as
        // a live one.
        body->setIsValid(true);
        return body;
    }
};

// A computer participant that counts its ticks and may act on each.
class CountingBot : public User {
public:
    static CountingBot* create() { return engine::autoreleased(new CountingBot(), true); }
    void tick(float dt) override {
        // Sums time so that one tick(1.0f) reads 1; a skipped participant would show 0 and one run
        // twice would show 2.
        ticked += dt;
        // Calling an empty std::function throws, so a bot without an action must not reach the
        // call.
        if (onTick) {
            onTick();
        }
    }
    float ticked = 0.0f;
    std::function<void()> onTick;
};

class UserManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UserData::getInstance()->setUserName(""); }
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    // A participant with its own tank (kept alive here) at `at`.
    User* join(bool isBot = true, const engine::Vec2& at = {}, uint64_t camp = 0) {
        Body* tank = Body::create(at, camp);
        // Stored even when createUser then refuses, so an index into tanks counts calls of join,
        // not participants.
        tanks.pushBack(tank);
        return manager->createUser(tank, isBot);
    }

    // The ids in the manager's current list order, which sorting and removal change.
    static std::vector<unsigned> uidsInOrder() {
        std::vector<unsigned> uids;
        for (const User* user : UserManager::getInstance()->getUsers()) {
            uids.push_back(user->getUID());
        }
        return uids;
    }

    // The player's name is read from the save: a store of this test's own.
    FreshSettings settings;
    UserManager* manager = UserManager::getInstance();
    engine::Vector<Body*> tanks;
};

TEST_F(UserManagerTest, NoParticipantWithoutABattleScene) {
    manager->closeGame();
    EXPECT_EQ(join(false), nullptr);
    EXPECT_TRUE(manager->getUsers().empty());
}

TEST_F(UserManagerTest, TheArenaTakesTenAndLevelModeAnyNumber) {
    {
        FakeBattleScene scene(MODE_ARENA_TIMED);
        for (int i = 0; i < 10; ++i) {
            ASSERT_NE(join(), nullptr) << i;
        }
        EXPECT_EQ(join(), nullptr);
        // The limit counts both kinds together: with ten bots seated, the player is refused as
        // well.
        EXPECT_EQ(join(false), nullptr);
        EXPECT_EQ(manager->getUsers().size(), 10u);
    }
    FakeBattleScene scene(MODE_LEVEL);
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(join(), nullptr) << i;
    }
}

TEST_F(UserManagerTest, ANewParticipantOwnsTheTankUnderANewId) {
    FakeBattleScene scene;
    User* first = join(false);
    User* second = join(true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->getUID(), first->getUID() + 1);
    EXPECT_EQ(first->getMovingObject(), tanks.at(0));
    EXPECT_EQ(tanks.at(0)->getUserID(), first->getUID());
    EXPECT_EQ(manager->getUserByUID(second->getUID()), second);

    // The capture has to exist before the lookup, since an unknown id gives null and also a log
    // line naming that id.
    engine::LogCapture log;
    EXPECT_EQ(manager->getUserByUID(1), nullptr);
    EXPECT_TRUE(log.contains("1"));
}

TEST_F(UserManagerTest, IdsKeepGrowingAcrossBattles) {
    unsigned last;
    {
        FakeBattleScene scene;
        last = join()->getUID();
        EXPECT_GE(last, UserManager::kFirstUID);
    }
    FakeBattleScene scene;
    // The first scene is gone by now, yet the counter goes on: if its only participant had id 100,
    // this one gets 101.
    EXPECT_EQ(join()->getUID(), last + 1);
}

TEST_F(UserManagerTest, ThePlayerIsNamedFromTheSaveAndBotsFromTheNameList) {
    ResourceFolder resources;
    resources.write("res/name.txt", "Marlow Quill");
    // The file must be written before init reads it. Its two words become two separate names, and
    // a bot receives either one.
    manager->init();
    FakeBattleScene scene;
    EXPECT_EQ(join(false)->getName(), "Player");
    // The name is read at each join, so a change made after the first player joined shows up in
    // the next one.
    UserData::getInstance()->setUserName("Ada");
    EXPECT_EQ(join(false)->getName(), "Ada");
    const std::string bot = join(true)->getName();
    EXPECT_TRUE(bot == "Marlow" || bot == "Quill") << bot;
}

TEST_F(UserManagerTest, LevelModeSetsTheCampsAndTheArenaLeavesThem) {
    {
        FakeBattleScene scene(MODE_LEVEL);
        // Both tanks arrive with camp 7, so the values found below can only have been set by
        // createUser: 0 for the player, 1 for the bot.
        join(false, {}, 7);
        join(true, {}, 7);
        EXPECT_EQ(tanks.at(0)->getCamp(), 0u);
        EXPECT_EQ(tanks.at(1)->getCamp(), 1u);
    }
    FakeBattleScene scene(MODE_ARENA_ELIMINATION);
    join(true, {}, 7);
    // tanks still holds the two bodies from the level battle, hence back() instead of a fixed
    // index.
    EXPECT_EQ(tanks.back()->getCamp(), 7u);
}

TEST_F(UserManagerTest, TheBotFactoryMakesTheComputerParticipants) {
    FakeBattleScene scene;
    manager->setBotFactory([] { return CountingBot::create(); });
    auto* bot = dynamic_cast<CountingBot*>(join(true));
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(dynamic_cast<CountingBot*>(join(false)), nullptr);  // the player stays plain
    manager->tick(0.5f);
    EXPECT_FLOAT_EQ(bot->ticked, 0.5f);

    // A factory that yields null makes the join fail; no plain participant is put in its place.
    manager->setBotFactory([]() -> User* { return nullptr; });
    EXPECT_EQ(join(true), nullptr);
}

// Two layers of bot factory are at work: setBotFactory replaces the one in use, while the game's
// own, put in by EnemyAI::install, is what resetFactories returns to.
TEST_F(UserManagerTest, TheGameSeatsAControllerInEveryComputerParticipant) {
    FakeBattleScene scene;
    manager->resetFactories();
    EXPECT_EQ(dynamic_cast<EnemyAI*>(join(true)), nullptr) << "none before the game installs it";
    EnemyAI::install();
    EXPECT_NE(dynamic_cast<EnemyAI*>(join(true)), nullptr);
    EXPECT_EQ(dynamic_cast<EnemyAI*>(join(false)), nullptr);
    manager->setBotFactory(nullptr);
    manager->resetFactories();
    EXPECT_NE(dynamic_cast<EnemyAI*>(join(true)), nullptr) << "a reset goes back to the game's";
    manager->setPlayerFactory([] { return CountingBot::create(); });
    EXPECT_NE(dynamic_cast<CountingBot*>(join(false)), nullptr);
    // The manager keeps the game's factory beyond this test. Left in place, it would make the
    // first check above fail if the test ran again in the same process.
    manager->setGameBotFactory(nullptr);
}

TEST_F(UserManagerTest, ARespawnRebindsTheRecordToTheNewTank) {
    FakeBattleScene scene;
    User* user = join();
    user->setMovingObject(nullptr);
    Body* fresh = Body::create();
    // Binds both directions, record to tank and tank to id, while the participant keeps the id it
    // had before.
    manager->createFixUser(fresh, user);
    EXPECT_EQ(user->getMovingObject(), fresh);
    EXPECT_EQ(fresh->getUserID(), user->getUID());
}

TEST_F(UserManagerTest, NeighboursMarkedForRemovalLeaveInOneTickAndRanksStayConsecutive) {
    FakeBattleScene scene;
    std::vector<User*> users;
    for (int i = 0; i < 5; ++i) {
        users.push_back(join());
    }
    // Two adjacent entries are the hard case: a loop that erases index 1 and moves on to index 2
    // would step over the neighbour that slid into the gap.
    users[1]->setNeedRemove(true);
    users[2]->setNeedRemove(true);
    // The result tells whether anybody left: true here, false for the second tick below, which
    // finds nobody marked.
    EXPECT_TRUE(manager->tick(0.0f));
    EXPECT_EQ(uidsInOrder(),
              (std::vector<unsigned>{users[0]->getUID(), users[3]->getUID(), users[4]->getUID()}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->getUsers().at(i)->getRank(), i + 1);
    }
    EXPECT_FALSE(manager->tick(0.0f));
}

TEST_F(UserManagerTest, AKillBookedDuringTheTickSkipsNobodyAndRunsNobodyTwice) {
    FakeBattleScene scene;
    manager->setBotFactory([] { return CountingBot::create(); });
    // The victim joins first so that the sort moves it behind the others. A plain index loop would
    // run the killer at index 1, then find the victim at index 2 after the sort, running it a
    // second time and never reaching other.
    User* victim = join(false);
    auto* killer = static_cast<CountingBot*>(join());
    auto* other = static_cast<CountingBot*>(join());
    // A ram inside the killer's tick: the booking re-sorts the list to killer, other, victim.
    killer->onTick = [&] {
        killer->setKills(1);
        // Sorting goes by the stored KDA, so it has to be recomputed before sortUserLists. The
        // values become 1 for the killer, 0 for other and -1 for the victim.
        killer->calBattleKDA();
        victim->setDeaths(1);
        victim->calBattleKDA();
        manager->sortUserLists();
    };
    manager->tick(1.0f);
    EXPECT_FLOAT_EQ(killer->ticked, 1.0f);
    EXPECT_FLOAT_EQ(other->ticked, 1.0f);
    EXPECT_EQ(killer->getRank(), 1);
    EXPECT_EQ(other->getRank(), 2);
    EXPECT_EQ(victim->getRank(), 3);
}

TEST_F(UserManagerTest, SortingPutsTheGreaterKdaFirst) {
    FakeBattleScene scene;
    User* low = join();
    User* high = join();
    User* middle = join();
    low->setKDA(-2);
    high->setKDA(4);
    middle->setKDA(1);
    manager->sortUserLists();
    EXPECT_EQ(uidsInOrder(),
              (std::vector<unsigned>{high->getUID(), middle->getUID(), low->getUID()}));
}

TEST_F(UserManagerTest, TheEnemyIsTheNearestLiveTankOfAnotherCamp) {
    FakeBattleScene scene;
    // Distances from self are 10 for the ally, 20 for the dead tank, 200 for near and tied, and
    // 300 for far. The two closest drop out by camp and by validity, and the tie goes to the one
    // that joined earlier.
    User* self = join(true, {0, 0}, 1);
    User* ally = join(true, {10, 0}, 1);
    User* dead = join(true, {20, 0}, 2);
    User* far = join(true, {0, 300}, 3);
    User* near = join(true, {200, 0}, 4);
    User* tied = join(true, {-200, 0}, 5);
    dead->getMovingObject()->setIsValid(false);
    (void)ally;
    (void)far;
    (void)tied;
    EXPECT_EQ(manager->getEnemy(self), near);  // the first of two at the same distance

    // Without a tank there is no position to measure from, so the search gives null.
    self->setMovingObject(nullptr);
    EXPECT_EQ(manager->getEnemy(self), nullptr);
}

TEST_F(UserManagerTest, WaitingAndValidParticipantsAreFoundInListOrder) {
    FakeBattleScene scene;
    User* player = join(false);
    User* alive = join();
    User* waiting = join();
    waiting->setMovingObject(nullptr);
    // A participant without a tank counts as waiting, and the one passed in is left out of the
    // search, which is why asking with waiting itself finds nobody.
    EXPECT_EQ(manager->getDeathsUser(player), waiting);
    EXPECT_EQ(manager->getDeathsUser(waiting), nullptr);
    player->setMovingObject(nullptr);
    EXPECT_EQ(manager->getDeathsUser(waiting), player);

    EXPECT_EQ(manager->getValidUser(), alive);
    // Having a tank is not enough for getValidUser; the tank must also be valid.
    alive->getMovingObject()->setIsValid(false);
    EXPECT_EQ(manager->getValidUser(), nullptr);
}

TEST_F(UserManagerTest, FinalRanksComeFromDeathsAndKills) {
    FakeBattleScene scene;
    User* player = join(false);
    User* a = join();
    User* b = join();
    // The player stands in the middle by kills (5, 3, 1) and by deaths (1, 2, 4), so each of the
    // three ranks is 2.
    player->setKills(3), player->setDeaths(2), player->setRank(2);
    a->setKills(5), a->setDeaths(1);
    b->setKills(1), b->setDeaths(4);
    int killsRank = -1, deathsRank = -1, rank = -1;
    // Besides filling the three results, the call reorders the shared list: they joined as player,
    // a, b and stand as a, player, b afterwards.
    manager->calUserRank(player, killsRank, deathsRank, rank);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(deathsRank, 2);
    EXPECT_EQ(killsRank, 2);
    EXPECT_EQ(uidsInOrder(), (std::vector<unsigned>{a->getUID(), player->getUID(), b->getUID()}));

    User* stranger = User::create();
    // No rank is -1, so finding it again proves that the results stay untouched for a participant
    // outside the list.
    killsRank = deathsRank = rank = -1;
    manager->calUserRank(stranger, killsRank, deathsRank, rank);
    EXPECT_EQ(killsRank, -1);
    EXPECT_EQ(deathsRank, -1);
    EXPECT_EQ(rank, -1);
}

TEST_F(UserManagerTest, SoundFadesWithTheSquaredDistanceFromThePlayer) {
    EXPECT_FLOAT_EQ(UserManager::GetSoundVolume(engine::Vec2(0, 0)), 0.0f);  // no battle
    FakeBattleScene scene;
    scene.radarPoint = {100, 100};
    struct Case {
        engine::Vec2 at;
        float volume;
    };
    // The volume is 1 - d²/1920², measured from radarPoint. At 960 that is 1 - 0.25 = 0.75 and at
    // 1920 it is 0; at 1921 the formula would dip to about -0.001, so the last case shows that it
    // is held at 0.
    const Case cases[] = {
        {{100, 100}, 1.0f},
        {{100 + 960, 100}, 0.75f},
        {{100, 100 + 1920}, 0.0f},
        {{100 + 1921, 100}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UserManager::GetSoundVolume(c.at), c.volume) << c.at.x << "," << c.at.y;
    }
    EXPECT_FLOAT_EQ(UserManager::GetSoundVolume(Body::create({100, 100})), 1.0f);
    // The cast selects the node overload, where null means silence.
    EXPECT_FLOAT_EQ(UserManager::GetSoundVolume(static_cast<engine::Node*>(nullptr)), 0.0f);
}

}  // namespace
