#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "app/SimpleAudio.h"
#include "game/FakeBattleScene.h"
#include "game/RecordingAudioEngine.h"
#include "world/CollisionFlags.h"
#include "world/WorldOwner.h"

using engine::Vec2;

namespace {

constexpr int kSteel = 3;
constexpr int kBricks = 5;
constexpr float kTankR = 20.0f;

struct StepCase {
    const char* name;
    eMOType type;
    Vec2 from, step;
    int flags;
    Vec2 trimmed;
};

// The map's owner as far as blasts go: it hears them as the battle layer does, through the
// participant registry's battle scene; nothing on the map moves or fires.
class HearingOwner : public WorldOwner {
public:
    int moveCollisionByTank(Tank*, const Vec2&) override { return 0; }
    int moveCollisionByBullet(Bullet*, const Vec2&) override { return 0; }
    Bullet* spawnBullet(unsigned, int, const Vec2&, float, uint64_t) override { return nullptr; }
    EGameMode getGameMode() const override { return MODE_ARENA_TIMED; }
    float getSoundVolume(const Vec2& position) const override {
        return UserManager::GetSoundVolume(position);
    }
};

// One arena chunk of 1920 × 1440 with a few walls, written under every file name.
class MapCollisionTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        auto recording = std::make_unique<RecordingAudioEngine>();
        audio = recording.get();
        engine::AudioEngine::setInstance(std::move(recording));
    }
    void TearDown() override {
        engine::AudioEngine::end();
        MapFixture::TearDown();
    }

    TileMap* createArena(const ChunkFile& chunk) {
        writeArenaChunks(chunk);
        TileMap* map = createMap(MODE_ARENA_TIMED);
        map->setOwner(&owner);
        return map;
    }

    void expectSteps(TileMap* map, const std::vector<StepCase>& cases) {
        for (const StepCase& c : cases) {
            Probe* object = place(map, c.type, c.type == MO_TANK ? kTankR : 10.0f, c.from);
            Vec2 step = c.step;
            EXPECT_EQ(map->moveCollisionByMovingObject(object, step, false), c.flags) << c.name;
            EXPECT_EQ(step, c.trimmed) << c.name;
        }
    }

    // The effect files played, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> played;
        for (const std::string& call : audio->calls) {
            if (call.rfind("playEffect ", 0) == 0) {
                played.push_back(call.substr(11, call.find(' ', 11) - 11));
            }
        }
        return played;
    }

    static int gidAt(TileMap* map, int column, int rowFromBottom) {
        return static_cast<int>(map->getTerrainLayer(0)->getTileGIDAt(column, 47 - rowFromBottom));
    }

    RecordingAudioEngine* audio = nullptr;
    HearingOwner owner;
};

const std::string kSteelSound = "sounds/sa_hit_steel.mp3";
const std::string kBrickSound = "sounds/sa_hit_brick.mp3";

}  // namespace

TEST_F(MapCollisionTest, TheEdgeMarginStopsBulletsWholeAndTanksByAxis) {
    TileMap* map = createArena(ChunkFile(kArenaW, kArenaH));
    expectSteps(map, {
                         {"bullet at x 30", MO_BULLET, {25, 500}, {5, 0}, HIT_EDGE, {5, 0}},
                         {"bullet at x 31", MO_BULLET, {26, 500}, {5, 0}, 0, {5, 0}},
                         {"bullet at the top", MO_BULLET, {500, 1400}, {0, 10}, HIT_EDGE, {0, 10}},
                         {"pickup at the right", MO_ITEM, {1880, 500}, {10, 1}, HIT_EDGE, {10, 1}},
                         {"tank at x 30", MO_TANK, {25, 500}, {5, 3}, 0, {0, 3}},
                         {"tank at the top", MO_TANK, {500, 1405}, {2, 5}, 0, {2, 0}},
                         {"tank in a corner", MO_TANK, {1885, 25}, {5, -5}, 0, {0, 0}},
                     });
}

TEST_F(MapCollisionTest, AnInvalidObjectGetsNoStep) {
    TileMap* map = createArena(ChunkFile(kArenaW, kArenaH));
    Probe* wreck = place(map, MO_TANK, kTankR, Vec2(500, 500));
    wreck->setIsValid(false);
    Vec2 step(4, 4);
    EXPECT_EQ(map->moveCollisionByMovingObject(wreck, step, false), 0);
    EXPECT_EQ(step, Vec2(0, 0));
    step = Vec2(4, 4);
    EXPECT_EQ(map->grindCollisionByMovingObject(wreck, step, false), 0);
    EXPECT_EQ(step, Vec2(4, 4));
}

// A steel column at tile column 12 (x 360 to 390), rows 10 to 20 (y 300 to 630), and one brick
// alone at column 12, row 30 (y 900 to 930). A tank has radius 20 and corner probes at 16.
TEST_F(MapCollisionTest, SideProbesStopTheirAxisAndCornerProbesTheStepIntoThem) {
    ChunkFile chunk(kArenaW, kArenaH);
    for (int row = 10; row <= 20; ++row) {
        chunk.ground(12, row, kSteel);
    }
    chunk.ground(12, 30, kBricks);
    TileMap* map = createArena(chunk);
    expectSteps(map,
                {
                    {"free", MO_TANK, {200, 450}, {5, 5}, 0, {5, 5}},
                    // The right probe blocks, so the corner that would also stop y is never asked.
                    {"side", MO_TANK, {340, 450}, {5, 5}, HIT_RIGHT, {0, 5}},
                    // Moving away from the wall, nothing blocks on the side that counts, so the
                    // corner at (361, 471) is asked, and it stops y.
                    {"side, moving away", MO_TANK, {350, 450}, {-5, 5}, HIT_UP, {-5, 0}},
                    {"left side", MO_TANK, {414, 450}, {-5, 0}, HIT_LEFT, {0, 0}},
                    // Next (345, 885): the sides pass the brick by, the upper-right corner (361,
                    // 901) hits it.
                    {"corner, diagonal", MO_TANK, {340, 880}, {5, 5}, HIT_RIGHT | HIT_UP, {0, 0}},
                    {"corner, up and left", MO_TANK, {350, 880}, {-5, 5}, HIT_UP, {-5, 0}},
                    {"corner, right and down", MO_TANK, {340, 890}, {5, -5}, HIT_RIGHT, {0, -5}},
                    // The up probe at y 900 exactly names the tile below the line; one pixel on,
                    // the brick.
                    {"up probe on the line", MO_TANK, {375, 875}, {0, 5}, 0, {0, 5}},
                    {"up probe past the line", MO_TANK, {375, 876}, {0, 5}, HIT_UP, {0, 0}},
                    {"down probe", MO_TANK, {375, 955}, {0, -5}, HIT_DOWN, {0, 0}},
                    {"bullet into steel", MO_BULLET, {340, 450}, {10, 0}, HIT_RIGHT, {0, 0}},
                });
    // A bullet has radius 10 and corners at 8: the brick is in the last tile its probes reach.
    const std::vector<StepCase> bulletCorners = {
        // Next (355, 895): only the upper-right corner (363, 903) is on it.
        {"bullet, top right", MO_BULLET, {350, 890}, {5, 5}, HIT_RIGHT | HIT_UP, {0, 0}},
        // Next (395, 935): only the lower-left corner (387, 927) is on it.
        {"bullet, bottom left", MO_BULLET, {400, 940}, {-5, -5}, HIT_LEFT | HIT_DOWN, {0, 0}},
        {"bullet beside it", MO_BULLET, {340, 880}, {-5, 0}, 0, {-5, 0}},
    };
    expectSteps(map, bulletCorners);
}

// One steel tile alone at column 11, row 22 (x 330 to 360, y 660 to 690). Under a tank of radius
// 40 (corners at 32) it fits between the centre and the probes.
TEST_F(MapCollisionTest, ATanksCentreNeverGoesOntoAWallButMayLeaveOne) {
    ChunkFile chunk(kArenaW, kArenaH);
    chunk.ground(11, 22, kSteel);
    TileMap* map = createArena(chunk);
    const StepCase cases[] = {
        // Next (345, 688): the down probe is at y 648, below the tile; only the centre is on it.
        {"onto it from above", MO_TANK, {345, 693}, {0, -5}, HIT_DOWN, {0, 0}},
        // Next (357, 675): the left probe is at x 317, beyond it.
        {"onto it from the side", MO_TANK, {362, 675}, {-5, 0}, HIT_LEFT, {0, 0}},
        {"over its top", MO_TANK, {345, 700}, {0, -5}, 0, {0, -5}},
        {"off it, where the map put the tank", MO_TANK, {345, 675}, {0, 5}, 0, {0, 5}},
    };
    for (const StepCase& c : cases) {
        Probe* tank = place(map, c.type, 40.0f, c.from);
        Vec2 step = c.step;
        EXPECT_EQ(map->moveCollisionByMovingObject(tank, step, false), c.flags) << c.name;
        EXPECT_EQ(step, c.trimmed) << c.name;
    }
}

// Only the chunk under the next position counts: a wall just across a chunk border stops
// nothing until the object is over it.
TEST_F(MapCollisionTest, TerrainOfTheNeighbouringChunkIsNotConsulted) {
    setMapSize("2&1");
    ChunkFile chunk(kArenaW, kArenaH);
    for (int row = 0; row < kArenaH; ++row) {
        chunk.ground(0, row, kSteel);
    }
    TileMap* map = createArena(chunk);
    expectSteps(map, {
                         {"towards the border", MO_TANK, {1895, 450}, {5, 0}, 0, {5, 0}},
                         {"over the border", MO_TANK, {1935, 450}, {5, 0}, 0, {5, 0}},
                         {"over it, towards it", MO_TANK, {1945, 450}, {-5, 0}, HIT_LEFT, {0, 0}},
                     });
}

TEST_F(MapCollisionTest, ABlastBreaksSteelOnlyFromPowerFiveWithTheMatchingSound) {
    TileMap* map = createArena(ChunkFile(kArenaW, kArenaH).ground(10, 10, kSteel));
    FakeBattleScene battle;
    battle.radarPoint = Vec2(300, 300);

    map->boomCollision(Vec2(315, 315), 5, 4);
    EXPECT_EQ(gidAt(map, 10, 10), kSteel);
    EXPECT_EQ(effects(), std::vector<std::string>{kSteelSound});
    EXPECT_FLOAT_EQ(map->getBlastSoundCooldown(), 0.1f);

    map->tick(0.1f);
    map->boomCollision(Vec2(315, 315), 5, 5);
    EXPECT_EQ(gidAt(map, 10, 10), 0);
    EXPECT_EQ(effects(), (std::vector<std::string>{kSteelSound, kBrickSound}));
}

TEST_F(MapCollisionTest, BlastsWithinATenthOfASecondMakeOneSound) {
    ChunkFile chunk(kArenaW, kArenaH);
    for (int column = 20; column < 24; ++column) {
        chunk.ground(column, 10, kBricks);
    }
    TileMap* map = createArena(chunk);
    FakeBattleScene battle;
    battle.radarPoint = Vec2(600, 300);

    map->boomCollision(Vec2(615, 315), 5, 1);
    map->tick(0.05f);
    map->boomCollision(Vec2(645, 315), 5, 1);
    EXPECT_EQ(gidAt(map, 21, 10), 0);  // the second blast still breaks
    EXPECT_EQ(effects().size(), 1u);
    map->tick(0.05f);
    EXPECT_FLOAT_EQ(map->getBlastSoundCooldown(), 0.0f);
    map->boomCollision(Vec2(675, 315), 5, 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{kBrickSound, kBrickSound}));

    // A blast the player cannot hear plays nothing and leaves no pause behind.
    map->tick(0.1f);
    battle.radarPoint = Vec2(705 + 1921, 315);
    map->boomCollision(Vec2(705, 315), 5, 1);
    EXPECT_EQ(gidAt(map, 23, 10), 0);
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_FLOAT_EQ(map->getBlastSoundCooldown(), 0.0f);
}

TEST_F(MapCollisionTest, ARectangleBlastBreaksWhatLiesUnderItsBox) {
    ChunkFile chunk(kArenaW, kArenaH);
    chunk.ground(19, 10, kBricks).ground(21, 11, kBricks).ground(20, 10, kSteel);
    chunk.ground(22, 10, kBricks);  // beyond the box
    TileMap* map = createArena(chunk);
    FakeBattleScene battle;
    battle.radarPoint = Vec2(600, 300);
    map->boomCollisionByRect(Vec2(615, 315), engine::Rect(590, 290, 50, 50), 4);
    EXPECT_EQ(gidAt(map, 19, 10), 0);
    EXPECT_EQ(gidAt(map, 21, 11), 0);
    EXPECT_EQ(gidAt(map, 20, 10), kSteel);
    EXPECT_EQ(gidAt(map, 22, 10), kBricks);
    EXPECT_EQ(effects(), std::vector<std::string>{kBrickSound});
}

TEST_F(MapCollisionTest, BlastsOffTheBattlefieldDoNothing) {
    TileMap* map = createArena(ChunkFile(kArenaW, kArenaH).ground(0, 10, kBricks));
    FakeBattleScene battle;
    battle.radarPoint = Vec2(0, 300);
    map->boomCollision(Vec2(-1925, 315), 2000, 5);
    map->boomCollision(Vec2(100, 1445), 2000, 5);
    map->boomCollisionByRect(Vec2(100, -1441), engine::Rect(0, 0, 1920, 1440), 5);
    EXPECT_EQ(gidAt(map, 0, 10), kBricks);
    EXPECT_TRUE(effects().empty());
}

TEST_F(MapCollisionTest, AGrindingTankClearsEveryTileUnderItAndItsCanopy) {
    ChunkFile chunk(kArenaW, kArenaH);
    chunk.ground(10, 10, kSteel).ground(11, 11, 1).ground(12, 10, kBricks);
    chunk.tree(10, 10, 7).tree(9, 9, 8).tree(12, 10, 9);
    TileMap* map = createArena(chunk);
    engine::TMXLayer* canopy = map->getCanopyLayers().at(0);
    Probe* tank = place(map, MO_TANK, kTankR, Vec2(313, 315));
    Vec2 step(2, 0);
    // Next (315, 315): columns and rows 9 to 11.
    EXPECT_EQ(map->grindCollisionByMovingObject(tank, step, false), 0);
    EXPECT_EQ(step, Vec2(2, 0));
    EXPECT_EQ(gidAt(map, 10, 10), 0);
    EXPECT_EQ(gidAt(map, 11, 11), 0);
    EXPECT_EQ(canopy->getTileGIDAt(10, 37), 0u);
    EXPECT_EQ(canopy->getTileGIDAt(9, 38), 0u);
    EXPECT_EQ(gidAt(map, 12, 10), kBricks);
    EXPECT_EQ(canopy->getTileGIDAt(12, 37), 9u);

    Probe* atEdge = place(map, MO_BULLET, 10, Vec2(25, 500));
    step = Vec2(5, 5);
    EXPECT_EQ(map->grindCollisionByMovingObject(atEdge, step, false), 0);
    EXPECT_EQ(step, Vec2(0, 5));
}
