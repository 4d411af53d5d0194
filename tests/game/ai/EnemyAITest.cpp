#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/EnemyAI.h"
#include "game/ArenaFixture.h"
#include "world/Bullet.h"
#include "world/PickupObject.h"

namespace {

constexpr int kSolid = 3;      // a GID of TK_SOLID
constexpr int kBreakable = 5;  // a GID of TK_BREAKABLE

// The controller with every command it sends written down.
class RecordingAI : public EnemyAI {
public:
    struct Sent {
        EHandleCmd cmd;
        engine::Vec2 dir;
        float dt;
        bool result;
    };

    static RecordingAI* create() {
        auto* ai = new RecordingAI();
        return engine::autoreleased(ai, ai->init());
    }
    void tick(float dt) override {
        ++ticks;
        EnemyAI::tick(dt);
    }
    int count(EHandleCmd cmd) const {
        int n = 0;
        for (const Sent& each : sent) {
            n += each.cmd == cmd;
        }
        return n;
    }

    std::vector<Sent> sent;
    int ticks = 0;
    // When set, every goal's route: these cells instead of the map's search.
    std::optional<std::deque<engine::Vec2>> route;

protected:
    bool sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt) override {
        const bool result = EnemyAI::sendCommand(tank, cmd, dir, dt);
        sent.push_back({cmd, dir, dt, result});
        return result;
    }
    std::deque<engine::Vec2> findRoute(TileMap* map, const engine::Vec2& from,
                                       const engine::Vec2& to) override {
        return route ? *route : EnemyAI::findRoute(map, from, to);
    }
};

// Controllers on a world that does not tick itself: each test runs the controller, then the
// engine's frame (tank timers, turning, bullets), as the registry tick does inside a frame.
class EnemyAITest : public ArenaFixture {
protected:
    void makeWorld(EGameMode mode = MODE_ARENA_TIMED) {
        ASSERT_NE(createLayer(mode, false), nullptr);
        UserManager::getInstance()->setBotFactory([] { return RecordingAI::create(); });
    }
    // Level mode's one chunk: open ground and the player's mark.
    void writeLevel(const ChunkFile& chunk) { resources.write("maps/level1.tmx", chunk.text()); }

    RecordingAI* addBot(const engine::Vec2& at, int level = 1) {
        Tank* tank = addTank(at, level, true);
        return tank ? dynamic_cast<RecordingAI*>(userOf(tank)) : nullptr;
    }
    // A participant that never moves by itself.
    Tank* addTarget(const engine::Vec2& at, float protection = 0.0f) {
        return addTank(at, 1, false, protection);
    }
    // A controller of its own for `tank`, fresh as the registry makes one but not registered:
    // for trials of the first decision, which a new controller takes at once.
    RecordingAI* freshFor(Tank* tank) {
        RecordingAI* ai = RecordingAI::create();
        ai->setMovingObject(tank);
        kept.pushBack(ai);
        return ai;
    }
    static Tank* tankOf(const User* user) { return static_cast<Tank*>(user->getMovingObject()); }
    // Path cell (cx, cy) walled in by solid cells on all sides: no route reaches it.
    static void wallIn(ChunkFile& chunk, int cx, int cy) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            for (int y = cy - 1; y <= cy + 1; ++y) {
                for (int t = 0; t < 4 && !(x == cx && y == cy); ++t) {
                    chunk.ground(2 * x + t / 2, 2 * y + t % 2, kSolid);
                }
            }
        }
    }

    // A pickup lying still at `at` (the pop-out slide is cut short).
    template <typename Pickup>
    Pickup* lay(const std::vector<Pickup*>& list, const engine::Vec2& at) {
        Pickup* pickup = list.back();
        pickup->stopAllActions();
        pickup->setScale(1.0f);
        pickup->setPosition(at);
        return pickup;
    }
    PowerObject* addPower(const engine::Vec2& at) {
        layer->spawnPowerObjects(1, at);
        return lay(layer->getPowerObjects(), at);
    }
    MedikitObject* addPack(const engine::Vec2& at) {
        layer->spawnMedikitObjects(at);
        return lay(layer->getMedikitObjects(), at);
    }
    static void hurt(Tank* tank) { tank->setLife(tank->getMaxLife() - 1); }

    // One frame of one controller.
    static void frame(RecordingAI* ai) {
        ai->sent.clear();
        ai->tick(kFrame);
        step(1);
    }

    engine::Vector<RecordingAI*> kept;
};

// ---- Goals -------------------------------------------------------------------------------

struct GoalCase {
    const char* name;
    bool hurt;
    float packDistance;   // 0: no health pack
    float powerDistance;  // 0: no experience pickup
    // Expected shares of the goal over the trials, and the range of the timer it sets.
    double packShare, powerShare, enemyShare;
    int timerMin, timerMax;
};

// Names the case in the test list instead of printing its bytes, which change with every build.
void PrintTo(const GoalCase& c, std::ostream* out) {
    *out << c.name;
}

// Draws in [0, 100]: experience in 70 of 101, then an enemy in 90 of 101.
constexpr double kPower = 70.0 / 101.0;
constexpr double kEnemy = 90.0 / 101.0;

const GoalCase kGoalCases[] = {
    {"HurtWithAPackNear", true, 959, 500, 1.0, 0.0, 0.0, 7, 10},
    // The pack lies exactly at the limit: out of reach, yet the timer is drawn from 7 to 10
    // and the same decision goes on to experience and enemies.
    {"HurtWithThePackOutOfReach", true, 960, 500, 0.0, kPower, (1 - kPower) * kEnemy, 7, 10},
    {"HurtWithNothingNear", true, 0, 0, 0.0, 0.0, kEnemy, 7, 10},
    {"HealthyWithExperienceNear", false, 500, 500, 0.0, kPower, (1 - kPower) * kEnemy, 5, 10},
    {"HealthyWithNothingNear", false, 0, 0, 0.0, 0.0, kEnemy, 5, 10},
};

class EnemyAIGoalTest : public EnemyAITest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(EnemyAIGoalTest, TheFirstDecisionPicksItsGoalWithTheDrawnShares) {
    const GoalCase& c = GetParam();
    makeWorld();
    const engine::Vec2 start(400, 700);
    Tank* own = tankOf(addBot(start));
    const engine::Vec2 enemy = addTarget({400, 1000})->getPosition();
    const engine::Vec2 pack = start + engine::Vec2(c.packDistance, 0);
    const engine::Vec2 power = start + engine::Vec2(0, -c.powerDistance);
    if (c.packDistance > 0) {
        addPack(pack);
    }
    if (c.powerDistance > 0) {
        addPower(power);
    }
    if (c.hurt) {
        hurt(own);
    }

    constexpr int kTrials = 600;
    int packs = 0, powers = 0, enemies = 0;
    std::set<int> timers;
    for (int i = 0; i < kTrials; ++i) {
        own->setPosition(start);
        RecordingAI* ai = freshFor(own);
        ai->tick(kFrame);
        const engine::Vec2 goal = ai->getBlackboard().goal;
        packs += goal == pack;
        powers += goal == power;
        enemies += goal == enemy;
        timers.insert(static_cast<int>(ai->getDecisionTimer()));
        EXPECT_EQ(ai->getDecisionTimer(), std::floor(ai->getDecisionTimer()));
        // Without a goal there is no route and nothing to steer by.
        if (goal == engine::Vec2()) {
            EXPECT_TRUE(ai->getPath().empty());
            EXPECT_EQ(ai->getMoveDir(), engine::Vec2());
        }
    }
    EXPECT_NEAR(packs / double(kTrials), c.packShare, 0.05);
    EXPECT_NEAR(powers / double(kTrials), c.powerShare, 0.05);
    EXPECT_NEAR(enemies / double(kTrials), c.enemyShare, 0.05);
    EXPECT_EQ(*timers.begin(), c.timerMin);
    EXPECT_EQ(*timers.rbegin(), c.timerMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyAIGoalTest, ::testing::ValuesIn(kGoalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Routes and waypoints ----------------------------------------------------------------

TEST_F(EnemyAITest, AReachableGoalIsFollowedCellByCellAndReachedWaypointsGoInTheSameFrame) {
    makeWorld();
    // The centre of cell (5, 5): the route's first cell corner, (360, 300), is 42 away.
    RecordingAI* ai = addBot({330, 330});
    const engine::Vec2 enemy = addTarget({1230, 330})->getPosition();
    const std::deque<engine::Vec2> route =
        layer->getTileMap()->findPath(tankOf(ai)->getPosition(), enemy);
    ASSERT_GE(route.size(), 3u);
    ASSERT_EQ(route[0], engine::Vec2(6, 5));

    frame(ai);
    EXPECT_EQ(ai->getBlackboard().goal, enemy);
    EXPECT_TRUE(ai->isFollowingWaypoint());
    EXPECT_EQ(ai->getPath().size(), route.size() - 2);
    EXPECT_EQ(ai->getBlackboard().waypoint, route[1] * 60.0f);
    // Steered by the vector back from the waypoint, as the joystick gives it.
    EXPECT_EQ(ai->getMoveDir(), (engine::Vec2(330, 330) - route[1] * 60.0f).getNormalized());
    ASSERT_EQ(ai->count(CMD_MOVE), 1);
    EXPECT_GT(tankOf(ai)->getPositionX(), 330);
}

TEST_F(EnemyAITest, AnUnreachableGoalBecomesAOneCellRouteWhoseWaypointIsTheGoal) {
    ChunkFile chunk = openChunk();
    wallIn(chunk, 20, 12);
    writeArena(chunk);
    makeWorld();
    const engine::Vec2 start(300, 300);
    RecordingAI* ai = addBot(start);
    const engine::Vec2 enemy = addTarget({1230, 750})->getPosition();
    ASSERT_TRUE(layer->getTileMap()->findPath(start, enemy).empty());

    frame(ai);
    EXPECT_EQ(ai->getBlackboard().goal, enemy);
    EXPECT_TRUE(ai->getPath().empty());  // the random cell was taken at once
    EXPECT_TRUE(ai->isFollowingWaypoint());
    EXPECT_EQ(ai->getBlackboard().waypoint, enemy);
    EXPECT_EQ(ai->getMoveDir(), (start - enemy).getNormalized());
}

TEST_F(EnemyAITest, TheLastWaypointTurnsWithoutMovingAndANewGoalFollowsWithinASecond) {
    makeWorld();
    RecordingAI* ai = addBot({330, 330});
    Tank* own = tankOf(ai);
    hurt(own);
    const engine::Vec2 pack(480, 330);
    addPack(pack);

    int turnFrame = -1;
    for (int i = 0; i < 120 && turnFrame < 0; ++i) {
        const engine::Vec2 before = own->getPosition();
        frame(ai);
        if (ai->count(CMD_TURN) > 0) {
            turnFrame = i;
            EXPECT_EQ(ai->count(CMD_MOVE), 0);
            EXPECT_EQ(own->getPosition(), before);
            EXPECT_TRUE(ai->getPath().empty());
            EXPECT_FALSE(ai->isFollowingWaypoint());
            EXPECT_GE(ai->getDecisionTimer(), 0.0f);
            EXPECT_LT(ai->getDecisionTimer(), 1.0f);
        }
    }
    ASSERT_GE(turnFrame, 0);
    EXPECT_EQ(ai->getBlackboard().goal, pack);
    EXPECT_LT(own->getPosition().distanceSquared(pack), 60.0f * 60.0f);

    int framesToDecide = 0;
    while (ai->getDecisionTimer() < 1.0f && framesToDecide <= 61) {
        frame(ai);
        ++framesToDecide;
    }
    EXPECT_LE(framesToDecide, 61);
    EXPECT_GE(ai->getDecisionTimer(), 5.0f);
}

// ---- Steering: fire on collision, the wander ----------------------------------------------

TEST_F(EnemyAITest, AMoveThatCollidesIsFollowedByFireInTheSameFrame) {
    ChunkFile chunk = openChunk();
    for (int row = 8; row <= 13; ++row) {  // breakable tiles stand in the route across x 420
        chunk.ground(14, row, kBreakable).ground(15, row, kBreakable);
    }
    writeArena(chunk);
    makeWorld();
    RecordingAI* ai = addBot({330, 330});
    hurt(tankOf(ai));
    addPack({600, 330});

    bool collided = false;
    for (int i = 0; i < 60 && !collided; ++i) {
        frame(ai);
        for (size_t k = 0; k < ai->sent.size(); ++k) {
            if (ai->sent[k].cmd == CMD_MOVE && ai->sent[k].result) {
                collided = true;
                ASSERT_LT(k + 1, ai->sent.size());
                EXPECT_EQ(ai->sent[k + 1].cmd, CMD_FIRE);
                EXPECT_FLOAT_EQ(ai->sent[k + 1].dt, EnemyAI::kCommandDt);
                EXPECT_TRUE(ai->sent[k + 1].result);  // nothing reloads or turns yet
                break;
            }
        }
    }
    EXPECT_TRUE(collided);
    EXPECT_FALSE(layer->getBullets().empty());
}

TEST_F(EnemyAITest, AWanderStartsInABlockedFrameMovesFromTheNextAndAFreeMoveCancelsIt) {
    makeWorld();
    RecordingAI* ai = addBot({330, 330});
    Tank* own = tankOf(ai);
    hurt(own);
    addPack({700, 330});
    Tank* blocker = addTarget({430, 330}, 100.0f);  // invincible, so the shots do nothing

    int started = -1;
    for (int i = 0; i < 600 && started < 0; ++i) {
        const float before = ai->getWanderTimer();
        frame(ai);
        if (before <= 0.0f && ai->getWanderTimer() > 0.0f) {
            started = i;
            // Started at the end of a blocked frame: nothing moved by it yet.
            EXPECT_EQ(ai->count(CMD_MOVE), 1);
            EXPECT_TRUE(ai->sent.front().result);
            EXPECT_FLOAT_EQ(ai->getWanderTimer(), 1.0f);
        }
    }
    ASSERT_GE(started, 0);
    const engine::Vec2 wanderDir = ai->getWanderDir();

    frame(ai);  // still blocked: the route's move, the fire, then the wander's move
    ASSERT_EQ(ai->sent.size(), 3u);
    EXPECT_TRUE(ai->sent[0].result);
    EXPECT_EQ(ai->sent[1].cmd, CMD_FIRE);
    EXPECT_EQ(ai->sent[2].cmd, CMD_MOVE);
    EXPECT_EQ(ai->sent[2].dir, wanderDir);
    EXPECT_FLOAT_EQ(ai->getWanderTimer(), 1.0f - kFrame);

    layer->destroyTank(blocker);
    frame(ai);  // the way is free: no wander move, and the wander is over
    ASSERT_EQ(ai->sent.size(), 1u);
    EXPECT_FALSE(ai->sent[0].result);
    EXPECT_EQ(ai->sent[0].dir, ai->getMoveDir());
    EXPECT_EQ(ai->getWanderTimer(), 0.0f);
}

TEST_F(EnemyAITest, ABlockedFrameWithoutAWanderStartsOneInOneFrameOfFive) {
    makeWorld();
    RecordingAI* ai = addBot({960, 720});  // nothing to go for: every frame is blocked
    int idle = 0, starts = 0;
    std::set<int> spreads;
    for (int i = 0; i < 20000; ++i) {
        const bool waiting = ai->getWanderTimer() <= 0.0f;
        frame(ai);
        idle += waiting;
        if (waiting && ai->getWanderTimer() > 0.0f) {
            ++starts;
            spreads.insert(static_cast<int>(ai->getWanderDir().x));
            spreads.insert(static_cast<int>(ai->getWanderDir().y));
        }
        tankOf(ai)->setPosition({960, 720});  // keep clear of the edges
    }
    EXPECT_NEAR(starts / double(idle), 0.2, 0.02);
    EXPECT_EQ(*spreads.begin(), -10);
    EXPECT_EQ(*spreads.rbegin(), 10);
}

// ---- Steering: moves that get nowhere -------------------------------------------------------

struct EdgeCase {
    const char* name;
    std::deque<engine::Vec2> route;
    engine::Vec2 pack;
    // The waypoint stuck beyond the edge is the route's last.
    bool last;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

// The corner of cell (6, 0), (360, 0), lies on the edge itself: a tank coming down to it from
// (280, 130) is held at the edge margin 80 px to its side, out of reach, and nothing collides.
const EdgeCase kEdgeCases[] = {
    {"AWaypointOnTheEdgeGivesWayToTheNext", {{6, 0}, {10, 10}}, {600, 600}, false},
    {"TheLastWaypointOnTheEdgeBringsANewGoalWithinASecond", {{6, 0}}, {360, 0}, true},
};

class EnemyAIEdgeTest : public EnemyAITest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EnemyAIEdgeTest, AMoveTheEdgeTrimsToNothingCountsAsReachingTheWaypoint) {
    const EdgeCase& c = GetParam();
    makeWorld();
    RecordingAI* ai = addBot({280, 130});
    ai->route = c.route;
    Tank* own = tankOf(ai);
    hurt(own);
    const engine::Vec2 pack = addPack(c.pack)->getPosition();

    int heldFrame = -1;
    for (int i = 0; i < 120 && heldFrame < 0; ++i) {
        const engine::Vec2 before = own->getPosition();
        frame(ai);
        const bool moveOrdered = ai->count(CMD_MOVE) > 0 && !ai->sent.front().result;
        if (moveOrdered && own->getPosition() == before) {
            heldFrame = i;
        }
    }
    ASSERT_GE(heldFrame, 0);
    EXPECT_LT(own->getPositionY(), 40.0f);
    EXPECT_FALSE(ai->isFollowingWaypoint());
    if (c.last) {
        EXPECT_LT(ai->getDecisionTimer(), 1.0f);
        return;
    }
    EXPECT_GE(ai->getDecisionTimer(), 5.0f);  // the goal holds
    frame(ai);
    EXPECT_TRUE(ai->isFollowingWaypoint());
    EXPECT_EQ(ai->getBlackboard().waypoint, pack);
}

INSTANTIATE_TEST_SUITE_P(Edges, EnemyAIEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pocket of steel open only at the bottom: inside x 300 to 420 and y 300 to 420. Above it an
// enemy stands in a cell walled in on every side, so there is never a route to it and every
// decision sends the tank straight up against the pocket's top.
TEST_F(EnemyAITest, ATankHeldInOnePlaceGivesItsRouteUpAndDrivesOffTheWayThatIsOpen) {
    ChunkFile chunk = openChunk();
    for (int row = 10; row <= 15; ++row) {
        chunk.ground(8, row, kSolid).ground(9, row, kSolid);
        chunk.ground(14, row, kSolid).ground(15, row, kSolid);
    }
    for (int column = 10; column <= 13; ++column) {
        chunk.ground(column, 14, kSolid).ground(column, 15, kSolid);
    }
    wallIn(chunk, 6, 12);
    writeArena(chunk);
    makeWorld();
    RecordingAI* ai = addBot({360, 340});
    Tank* own = tankOf(ai);
    addTarget({390, 750}, 1000.0f);  // invincible, so the shots that get there do nothing

    // The place the tank stays in, and for how long, while it is ordered to move.
    engine::Vec2 anchor = own->getPosition();
    int stay = 0, longest = 0;
    bool leftThePocket = false;
    for (int i = 0; i < 20 * 60; ++i) {
        frame(ai);
        if (own->getPosition().distance(anchor) > 30.0f) {
            anchor = own->getPosition();
            stay = 0;
        }
        longest = std::max(longest, ++stay);
        leftThePocket = leftThePocket || own->getPositionY() < 300.0f;
    }
    EXPECT_TRUE(leftThePocket);
    EXPECT_LT(longest, 4 * 60);
}

// ---- Arena reflexes -----------------------------------------------------------------------

TEST_F(EnemyAITest, FrontFireGoesInTheFirstFrameThenOnlyOnceMoreThanAThirdOfASecondIsAccumulated) {
    makeWorld();
    RecordingAI* ai = addBot({600, 300});  // facing up
    Tank* own = tankOf(ai);
    addTarget({600, 1000});

    std::vector<int> fireFrames;
    float accumulated = 0.0f;
    int expectedSecond = -1;
    for (int i = 0; i < 40; ++i) {
        ai->sent.clear();
        ai->tankAction(kFrame);
        step(1);
        if (ai->count(CMD_FIRE) > 0) {
            fireFrames.push_back(i);
        }
        if (i > 0) {
            accumulated += kFrame;
            if (expectedSecond < 0 && accumulated > EnemyAI::kFireInterval) {
                expectedSecond = i;
            }
        }
        if (i == 0) {
            ASSERT_EQ(fireFrames.size(), 1u);
            EXPECT_FLOAT_EQ(ai->getFireInterval(), EnemyAI::kFireInterval);
            EXPECT_EQ(own->getBulletDelta(), 0.0f);
        }
    }
    ASSERT_GE(fireFrames.size(), 2u);
    EXPECT_EQ(fireFrames[0], 0);
    EXPECT_EQ(fireFrames[1], expectedSecond);
}

struct BandCase {
    const char* name;
    EDir facing;
    engine::Vec2 offset;  // of the other tank from the own one
    bool seen;
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.name;
}

const BandCase kBandCases[] = {
    {"UpFarCorner", DIR_UP, {90, 800}, true},
    {"UpNearCorner", DIR_UP, {-90, 0}, true},
    {"UpTooWide", DIR_UP, {91, 400}, false},
    {"UpTooFar", DIR_UP, {0, 801}, false},
    {"UpBehind", DIR_UP, {0, -1}, false},
    {"DownFarCorner", DIR_DOWN, {-90, -800}, true},
    {"DownAhead", DIR_DOWN, {0, -400}, true},
    {"DownBehind", DIR_DOWN, {0, 1}, false},
    {"LeftFarCorner", DIR_LEFT, {-800, 90}, true},
    {"LeftTooWide", DIR_LEFT, {-400, -91}, false},
    {"RightFarCorner", DIR_RIGHT, {800, -90}, true},
    {"RightBehind", DIR_RIGHT, {-1, 0}, false},
};

class EnemyAIBandTest : public EnemyAITest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(EnemyAIBandTest, TheFrontBandHoldsItsEdges) {
    const BandCase& c = GetParam();
    makeWorld();
    const engine::Vec2 at(960, 720);
    RecordingAI* ai = addBot(at);
    tankOf(ai)->setDir(c.facing);
    EXPECT_FALSE(ai->detectFrontEnemy());  // the own tank does not count
    addTarget(at + c.offset);
    EXPECT_EQ(ai->detectFrontEnemy(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyAIBandTest, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, DetectionSeesOnlyLiveTanksWhateverTheirCamp) {
    makeWorld();
    RecordingAI* ai = addBot({960, 300});
    Tank* ally = addTarget({960, 700});
    ally->setCamp(tankOf(ai)->getCamp());
    EXPECT_TRUE(ai->detectFrontEnemy());
    ally->destroy(false);  // a wreck, even one still listed, is no target
    EXPECT_FALSE(ai->detectFrontEnemy());
    addTarget({960, 300 + 75});
    EXPECT_TRUE(ai->detectRoundEnemy());
}

struct RadiusCase {
    const char* name;
    int reach;
    float distance;
    bool seen;
};

void PrintTo(const RadiusCase& c, std::ostream* out) {
    *out << c.name;
}

const RadiusCase kRadiusCases[] = {
    {"QuarterOf300AtTheEdge", 300, 75, true},
    {"QuarterOf300JustBeyond", 300, 75.5f, false},
    {"ReachOf3OnTheSameSpot", 3, 0, true},
    {"ReachOf3HalfAPixelAway", 3, 0.5f, false},
};

class EnemyAIRadiusTest : public EnemyAITest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(EnemyAIRadiusTest, TheCloseEnemyRadiusIsAQuarterOfTheReachCutToWholePixels) {
    const RadiusCase& c = GetParam();
    resources.write("datas/tank.json", R"({"json": [
{"ID": 1, "life": 3, "speedScale": 1.0, "bulletSpeedScale": 1.0, "bulletPower": 1,
 "bulletRadius": )" + std::to_string(c.reach) +
                                           R"(, "attCD": 0.5, "isGrind": 0, "needPower": 2,
 "outPower": 2, "score": 10, "dashCD": 4.0, "dashTime": 0.5, "dashScale": 2.0}]})");
    ASSERT_TRUE(DataManager::getInstance()->loadTankFromFile("datas/tank.json"));
    makeWorld();
    const engine::Vec2 at(960, 720);
    RecordingAI* ai = addBot(at);
    ASSERT_EQ(tankOf(ai)->getBulletRadius(), c.reach);
    addTarget(at + engine::Vec2(0, c.distance));
    EXPECT_EQ(ai->detectRoundEnemy(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyAIRadiusTest, ::testing::ValuesIn(kRadiusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, PickupsAreSoughtStrictlyWithinReachInListOrder) {
    makeWorld();
    const engine::Vec2 at(960, 720);
    RecordingAI* ai = addBot(at);
    EXPECT_EQ(ai->detectRoundPowerObject(), nullptr);
    addPower(at + engine::Vec2(960, 0));
    EXPECT_EQ(ai->detectRoundPowerObject(), nullptr);
    PowerObject* far = addPower(at + engine::Vec2(0, 700));
    addPower(at + engine::Vec2(0, 10));
    EXPECT_EQ(ai->detectRoundPowerObject(), far);
    EXPECT_EQ(ai->detectRoundMedikitObject(), nullptr);
    MedikitObject* pack = addPack(at + engine::Vec2(-959, 0));
    EXPECT_EQ(ai->detectRoundMedikitObject(), pack);
}

TEST_F(EnemyAITest, TheArenaDrawsAmmunitionByItsSharesAndHandsOverOneRound) {
    makeWorld();
    RecordingAI* ai = addBot({960, 720});
    constexpr int kDraws = 10100;
    int kinds[kBulletTypeCount] = {};
    for (int i = 0; i < kDraws; ++i) {
        for (int type = 1; type < kBulletTypeCount; ++type) {
            ai->setOwnerBulletCount(static_cast<EBulletType>(type), 0);
        }
        ai->randomBulletType();
        const EBulletType kind = ai->getCurBulletType();
        ++kinds[kind];
        if (kind != BULLET_ORDINARY) {
            EXPECT_EQ(ai->getOwnerBulletCount(kind), 1);
        }
    }
    const double shares[] = {46.0 / 101, 25.0 / 101, 20.0 / 101, 10.0 / 101};
    for (int type = 0; type < kBulletTypeCount; ++type) {
        EXPECT_NEAR(kinds[type] / double(kDraws), shares[type], 0.015) << "kind " << type;
    }
}

TEST_F(EnemyAITest, TheFirstDashComesAfterThreeToFiveSecondsAndTheNextOnesWithinEight) {
    makeWorld();
    RecordingAI* ai = addBot({960, 720});
    EXPECT_GE(ai->getDashTimer(), 3.0f);
    EXPECT_LT(ai->getDashTimer(), 5.0f);
    std::vector<int> dashFrames;
    for (int i = 0; i < 60 * 60; ++i) {
        ai->sent.clear();
        ai->tankAction(kFrame);
        step(1);
        if (ai->count(CMD_DASH) > 0) {
            dashFrames.push_back(i);
            EXPECT_FLOAT_EQ(ai->sent.back().dt, EnemyAI::kCommandDt);
            EXPECT_GE(ai->getDashTimer(), 1.0f);
            EXPECT_LT(ai->getDashTimer(), 8.0f);
        }
    }
    ASSERT_GE(dashFrames.size(), 8u);
    EXPECT_GE(dashFrames[0], 3 * 60 - 1);
    EXPECT_LE(dashFrames[0], 5 * 60);
    for (size_t k = 1; k < dashFrames.size(); ++k) {
        EXPECT_LE(dashFrames[k] - dashFrames[k - 1], 8 * 60 + 1);
    }
}

// ---- Level mode ---------------------------------------------------------------------------

class EnemyAILevelTest : public EnemyAITest {
protected:
    void SetUp() override {
        EnemyAITest::SetUp();
        writeLevel(ChunkFile(60, 32).object("play", 900, 480));
        makeWorld(MODE_LEVEL);
    }
};

struct OrderCase {
    eAIOrder order;
    EHandleCmd cmd;
    engine::Vec2 travel;  // direction the tank goes
    bool answer;
};

TEST_F(EnemyAILevelTest, EachOrderSendsItsCommandAndAnswersWhetherNothingCollided) {
    const OrderCase cases[] = {
        // Fire first, while the tank is not turning: the shot leaves, so the order answers false.
        {AI_FIRE, CMD_FIRE, {0, 0}, false},
        {AI_STOP, CMD_STOP, {0, 0}, false},
        {AI_MOVE_UP, CMD_MOVE, {0, 1}, true},
        {AI_MOVE_RIGHT, CMD_MOVE, {1, 0}, true},
        {AI_MOVE_DOWN, CMD_MOVE, {0, -1}, true},
        {AI_MOVE_LEFT, CMD_MOVE, {-1, 0}, true},
        {static_cast<eAIOrder>(9), CMD_STOP, {0, 0}, false},
    };
    RecordingAI* ai = addBot({900, 480});
    Tank* own = tankOf(ai);
    for (const OrderCase& c : cases) {
        own->setPosition({900, 480});
        ai->sent.clear();
        EXPECT_EQ(ai->doTankAIOrder(own, c.order, 0.1f), c.answer) << "order " << c.order;
        ASSERT_EQ(ai->sent.size(), 1u);
        EXPECT_EQ(ai->sent[0].cmd, c.cmd);
        EXPECT_EQ(own->getPosition(), engine::Vec2(900, 480) + c.travel * (own->getSpeed() * 0.1f));
        EXPECT_FLOAT_EQ(ai->sent[0].dt, c.cmd == CMD_FIRE ? EnemyAI::kCommandDt : 0.1f);
    }
}

TEST_F(EnemyAILevelTest, AStopOrderIsReplacedByAMoveOrderInFourCasesOutOfFive) {
    Tank* own = tankOf(addBot({900, 480}));
    int stops = 0, replaced = 0, ahead = 0;
    std::set<int> orders;
    for (int i = 0; i < 2000; ++i) {
        own->setPosition({900, 480});
        RecordingAI* ai = freshFor(own);
        EXPECT_TRUE(ai->tankActionByLevel(kFrame));
        ASSERT_FALSE(ai->sent.empty());
        if (ai->sent[0].cmd == CMD_STOP) {
            ++stops;
            if (ai->sent.size() == 2) {
                ++replaced;
                EXPECT_EQ(ai->sent[1].cmd, CMD_MOVE);
                EXPECT_FLOAT_EQ(ai->getOrderTimer(), 1.0f);
                orders.insert(ai->getCurrentOrder());
            } else {
                EXPECT_EQ(ai->getCurrentOrder(), AI_STOP);
            }
        } else {
            // A move order keeps going the way the tank faces, for two seconds.
            ++ahead;
            EXPECT_EQ(ai->sent[0].cmd, CMD_MOVE);
            EXPECT_EQ(ai->getCurrentOrder(), own->getTargetRotation() == 0     ? AI_MOVE_UP
                                             : own->getTargetRotation() == 90  ? AI_MOVE_RIGHT
                                             : own->getTargetRotation() == 180 ? AI_MOVE_DOWN
                                                                               : AI_MOVE_LEFT);
            EXPECT_FLOAT_EQ(ai->getOrderTimer(), 2.0f);
        }
    }
    EXPECT_NEAR(stops / 2000.0, 0.5, 0.04);
    EXPECT_NEAR(replaced / double(stops), 0.8, 0.04);
    EXPECT_EQ(orders, (std::set<int>{AI_MOVE_UP, AI_MOVE_RIGHT, AI_MOVE_DOWN, AI_MOVE_LEFT}));
    EXPECT_GT(ahead, 0);
}

TEST_F(EnemyAILevelTest, ATankFacingLeftPatrolsLeftAndACloseEnemyHandsOverToTheGoals) {
    Tank* own = tankOf(addBot({900, 480}));
    own->doCommand(CMD_TURN, {1, 0}, kFrame);  // face -x: rotation -90
    ASSERT_EQ(own->getTargetRotation(), -90);
    bool sawLeft = false;
    for (int i = 0; i < 200 && !sawLeft; ++i) {
        own->setPosition({900, 480});
        own->doCommand(CMD_TURN, {1, 0}, kFrame);
        RecordingAI* ai = freshFor(own);
        ai->tankActionByLevel(kFrame);
        sawLeft = ai->getCurrentOrder() == AI_MOVE_LEFT && ai->getOrderTimer() == 2.0f;
    }
    EXPECT_TRUE(sawLeft);

    // The level's own row gives the reach; an enemy within a quarter of it starts the chase.
    const int radius = static_cast<int>(own->getBulletRadius() * 0.25f);
    own->setPosition({900, 480});
    addTarget({900.0f + static_cast<float>(radius), 480});
    RecordingAI* ai = freshFor(own);
    EXPECT_FALSE(ai->tankActionByLevel(kFrame));
    EXPECT_FLOAT_EQ(ai->getDetectTimer(), 3.0f);
    EXPECT_FALSE(ai->tankActionByLevel(kFrame));  // chasing: goals and steering run
    ai->tick(kFrame);
    EXPECT_NE(ai->getBlackboard().goal, engine::Vec2());
}

TEST_F(EnemyAILevelTest, LevelModeKeepsTheSelectedAmmunition) {
    RecordingAI* ai = addBot({900, 480});
    ai->setCurBulletType(BULLET_LASER);
    for (int i = 0; i < 50; ++i) {
        ai->randomBulletType();
    }
    EXPECT_EQ(ai->getCurBulletType(), BULLET_LASER);
    EXPECT_EQ(ai->getOwnerBulletCount(BULLET_BOOM), 0);
}

// ---- Only the living ----------------------------------------------------------------------

TEST_F(EnemyAITest, AControllerWithoutALiveTankOrWithoutAWorldSendsNothing) {
    makeWorld();
    RecordingAI* ai = addBot({960, 720});
    addTarget({960, 1000});
    Tank* own = tankOf(ai);
    own->destroy(false);  // dead, though still bound to its participant
    frame(ai);
    EXPECT_TRUE(ai->sent.empty());
    EXPECT_EQ(ai->getDecisionTimer(), -1.0f);
    EXPECT_FALSE(ai->detectFrontEnemy());
    EXPECT_EQ(ai->detectRoundPowerObject(), nullptr);

    RecordingAI* other = addBot({300, 300});
    battle->layer = nullptr;
    frame(other);
    EXPECT_TRUE(other->sent.empty());
}

}  // namespace
