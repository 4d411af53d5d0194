#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "MapFile.h"
#include "ResourceFiles.h"
#include "data/DataManager.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "world/MapChecker.h"

using content::MapFile;
using content::MapObject;

namespace {

struct MapCase {
    std::string file;
    bool arena;
    int stage;  // 0 for arena chunks
};

std::vector<MapCase> allMaps() {
    std::vector<MapCase> maps;
    for (int n = 1; n <= 9; ++n)
        maps.push_back({"maps/map" + std::to_string(n) + ".tmx", true, 0});
    for (int n = 1; n <= 40; ++n)
        maps.push_back({"maps/level" + std::to_string(n) + ".tmx", false, n});
    return maps;
}

// Stages 5, 10 and so on up to 40 qualify. The test for a positive number keeps arena chunks out,
// whose stage 0 would also leave no remainder.
bool isAwardStage(int stage) {
    return stage > 0 && stage % 5 == 0;
}

// Where the game puts the centre of the thing an object stands for: the player's start is the
// centre of the marked tile, everything else stands on the marked corner.
void centreOf(const MapObject& o, int& x, int& y) {
    // Tiles are 30 pixels wide, so a start marked at x 300 has its centre at 315.
    int shift = o.name == "play" ? 15 : 0;
    x = o.properties.at("x") + shift;
    y = o.properties.at("y") + shift;
}

// Row 0 of a map 32 tiles high is layer row 31. Positions off the map count as free, which also
// keeps the index into the layer valid.
bool blocks(const MapFile& map, int column, int rowFromBottom) {
    if (column < 0 || rowFromBottom < 0 || column >= map.width || rowFromBottom >= map.height)
        return false;
    int kind = content::tileKind(map.groundGid(column, map.height - 1 - rowFromBottom));
    return kind == 2 || kind == 3;
}

// Half the width of the widest tank picture: the most any tank reaches out from its centre.
int tankReach() {
    float widest = 0;
    for (const std::string& name : content::frameNames("res/tankSheet.plist")) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame && name != "own_tank_tip.png")
            widest = std::max(widest, frame->getOriginalSize().width);
    }
    // The cast drops the fraction: a picture 51 wide gives a reach of 25. Without any frames the
    // result is 0, which the caller's ASSERT_GT turns into a failure.
    return static_cast<int>(widest / 2);
}

// Path cells of 2 x 2 tiles; the last blocking tile in the game's visiting order decides
// whether the cell can be entered (steel shuts it, bricks leave it open).
std::vector<char> passableCells(const MapFile& map) {
    const int cw = map.width / 2, ch = map.height / 2;
    std::vector<char> passable(cw * ch, 1);
    for (int i = 0; i < cw; ++i) {
        for (int j = 0; j < ch; ++j) {
            // The left column comes first, each column from the bottom up, and the order matters:
            // steel at the lower left followed by brick at the upper right leaves the cell open,
            // while brick at the lower left and steel at the upper right shut it. Open ground
            // changes nothing.
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 2; ++dy) {
                    int kind =
                        content::tileKind(map.groundGid(2 * i + dx, map.height - 1 - (2 * j + dy)));
                    if (kind == 3)
                        passable[i + j * cw] = 1;
                    if (kind == 2)
                        passable[i + j * cw] = 0;
                }
            }
        }
    }
    return passable;
}

// Breadth-first flood over the path cells in four directions, giving one flag per cell. The pixel
// position must lie on the map, since the start index is not checked.
std::vector<char> reachableFrom(const MapFile& map, int x, int y) {
    const int cw = map.width / 2, ch = map.height / 2;
    std::vector<char> passable = passableCells(map), seen(cw * ch, 0);
    // On a stage 30 cells wide, the position 315, 135 falls in column 5, row 2, which is index 65.
    std::deque<int> queue{x / 60 + (y / 60) * cw};
    seen[queue.front()] = 1;
    while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        int cx = c % cw, cy = c / cw;
        const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const auto& s : steps) {
            int nx = cx + s[0], ny = cy + s[1];
            // Without the column limits, a step off the right edge would land on the first cell of
            // the next row.
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch)
                continue;
            int n = nx + ny * cw;
            if (seen[n] || !passable[n])
                continue;
            // Marked on entering the queue, not on leaving it, so no cell is queued twice and the
            // loop ends.
            seen[n] = 1;
            queue.push_back(n);
        }
    }
    return seen;
}

const MapObject* findPlay(const MapFile& map) {
    for (const MapObject& o : map.objects) {
        if (o.name == "play")
            return &o;
    }
    return nullptr;
}

class Maps : public GameResources {};

}  // namespace

// The engine's loader refuses a map whose tile-set picture is missing, so loading checks it too.
TEST_F(Maps, HaveTheLayersSizesAndTilesTheGameReads) {
    for (const MapCase& c : allMaps()) {
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        ASSERT_TRUE(map.loaded);
        EXPECT_EQ(map.tileWidth, 30);
        EXPECT_EQ(map.tileHeight, 30);
        EXPECT_EQ(map.width, c.arena ? 64 : 60);
        EXPECT_EQ(map.height, c.arena ? 48 : 32);
        ASSERT_FALSE(map.layerNames.empty());
        EXPECT_EQ(map.layerNames.front(), "ground");
        EXPECT_EQ(std::count(map.layerNames.begin(), map.layerNames.end(), "tree"), 1);
        EXPECT_TRUE(map.hasObjectGroup);
        for (const auto& [name, gids] : map.layers) {
            // groundGid indexes a layer by column and row without a bounds check, so the wall
            // tests rely on full layers.
            EXPECT_EQ(gids.size(), static_cast<size_t>(map.width * map.height)) << name;
            for (int gid : gids)
                ASSERT_TRUE(gid >= 0 && gid <= 20) << name << " holds GID " << gid;
        }
        for (const MapObject& o : map.objects) {
            EXPECT_TRUE(o.properties.count("x") && o.properties.count("y")) << o.name;
        }
    }
}

TEST_F(Maps, EveryPositionLiesInsideTheMarginWithRoomForATank) {
    const int reach = tankReach();
    // A tiny reach would mean that the tank frames were not found, and the wall check below would
    // prove almost nothing.
    ASSERT_GT(reach, 10);
    for (const MapCase& c : allMaps()) {
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        ASSERT_TRUE(map.loaded);
        const int w = map.width * 30, h = map.height * 30;
        for (const MapObject& o : map.objects) {
            int x, y;
            centreOf(o, x, y);
            // Both limits are strict: on a stage 1800 pixels wide, x may run from 31 to 1769.
            EXPECT_TRUE(x > 30 && x < w - 30 && y > 30 && y < h - 30)
                << o.name << " at " << x << "," << y;
            // Every tile the largest tank covers when it stands there is free of walls.
            for (int col = (x - reach) / 30; col <= (x + reach - 1) / 30; ++col) {
                // The far edge itself is not covered, hence the - 1: with y at 60 and a reach of
                // 30 the rows are 1 and 2, whereas 90 / 30 would add row 3.
                for (int row = (y - reach) / 30; row <= (y + reach - 1) / 30; ++row) {
                    EXPECT_FALSE(blocks(map, col, row))
                        << o.name << " at " << x << "," << y << " touches a wall at tile " << col
                        << "," << row;
                }
            }
        }
    }
}

TEST_F(Maps, ArenaChunksOfferEnoughSpawnPoints) {
    for (const MapCase& c : allMaps()) {
        if (!c.arena)
            continue;
        MapFile map = content::readMap(c.file);
        EXPECT_GE(map.objects.size(), 8u) << c.file;
    }
}

TEST_F(Maps, StagesHaveOneStartAndEnemiesOfKnownKindsOrCrates) {
    DataManager* data = DataManager::getInstance();
    ASSERT_TRUE(data->init());
    for (const MapCase& c : allMaps()) {
        if (c.arena)
            continue;
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        int starts = 0, others = 0;
        for (const MapObject& o : map.objects) {
            if (o.name == "play") {
                ++starts;
                continue;
            }
            ++others;
            if (isAwardStage(c.stage)) {
                EXPECT_EQ(o.properties.count("type"), 0u) << "a crate carries a tank kind";
            } else {
                ASSERT_EQ(o.properties.count("type"), 1u) << "an enemy without a kind";
                int type = o.properties.at("type");
                // Id 0 is the player's own row in the level-tank table, hence the lower bound of
                // 1.
                EXPECT_TRUE(type >= 1 && data->getLevelTankPropertyById(type))
                    << "unknown enemy kind " << type;
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_GE(others, 1);
    }
}

TEST_F(Maps, EveryEnemyAndCrateCanBeReachedFromTheStart) {
    for (const MapCase& c : allMaps()) {
        if (c.arena)
            continue;
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        const MapObject* play = findPlay(map);
        ASSERT_NE(play, nullptr);
        int px, py;
        centreOf(*play, px, py);
        std::vector<char> reached = reachableFrom(map, px, py);
        for (const MapObject& o : map.objects) {
            int x, y;
            centreOf(o, x, y);
            // The index is built as in reachableFrom. The start passes trivially, because its own
            // cell is marked before the flood begins.
            EXPECT_TRUE(reached[x / 60 + (y / 60) * (map.width / 2)])
                << o.name << " at " << x << "," << y;
        }
    }
}

// The game stops a tank only against the terrain of the chunk under its centre, so a wall within
// a tank's reach of a chunk's edge is one a tank from the neighbouring chunk drives into.
TEST_F(Maps, ArenaChunkEdgesStayOpenAsFarAsATankReaches) {
    const int band = (tankReach() + 29) / 30;
    ASSERT_GE(band, 1);
    for (const MapCase& c : allMaps()) {
        if (!c.arena)
            continue;
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        ASSERT_TRUE(map.loaded);
        for (int row = 0; row < map.height; ++row) {
            for (int col = 0; col < map.width; ++col) {
                int fromEdge = std::min({col, row, map.width - 1 - col, map.height - 1 - row});
                if (fromEdge < band) {
                    EXPECT_FALSE(blocks(map, col, row)) << "a wall at tile " << col << "," << row;
                }
            }
        }
    }
}

// Every spawn point and every path cell along the chunk's edges lie in one open region, so
// chunks join into one battlefield wherever the shuffle puts them.
TEST_F(Maps, ArenaSpawnsAndChunkEdgesAreReachableFromEachOther) {
    for (const MapCase& c : allMaps()) {
        if (!c.arena)
            continue;
        SCOPED_TRACE(c.file);
        MapFile map = content::readMap(c.file);
        ASSERT_FALSE(map.objects.empty());
        int sx, sy;
        centreOf(map.objects.front(), sx, sy);
        std::vector<char> reached = reachableFrom(map, sx, sy);
        for (const MapObject& o : map.objects) {
            int x, y;
            centreOf(o, x, y);
            EXPECT_TRUE(reached[x / 60 + (y / 60) * (map.width / 2)])
                << "spawn at " << x << "," << y;
        }
        const int cw = map.width / 2, ch = map.height / 2;
        for (int cy = 0; cy < ch; ++cy) {
            for (int cx = 0; cx < cw; ++cx) {
                if (cx == 0 || cy == 0 || cx == cw - 1 || cy == ch - 1) {
                    EXPECT_TRUE(reached[cx + cy * cw]) << "edge cell " << cx << "," << cy;
                }
            }
        }
    }
}

// What a map maker runs as "korvane check-map".
TEST_F(Maps, PassTheMapChecker) {
    ASSERT_TRUE(DataManager::getInstance()->init());
    const float radius = MapChecker::levelPlayerRadius();
    ASSERT_GT(radius, 10.0f);
    for (const MapCase& c : allMaps()) {
        for (const MapFinding& finding : MapChecker(radius).checkFile(c.file)) {
            ADD_FAILURE() << MapChecker::format(c.file, finding);
        }
    }
}

TEST_F(Maps, StagesGetHarderTowardsTheEnd) {
    // Averages over the first and the last eight enemy stages: more enemy life to shoot through,
    // stronger kinds, more steel and more walls. How much harder each stage plays is measured
    // with the bot (korvane sim --stages 1-40); the kinds were set by it, stage by stage over
    // mazes of their own, so they rise by less than the walls and a weak stage may field many
    // weak tanks.
    ASSERT_TRUE(DataManager::getInstance()->init());
    auto measure = [](int first, int last, double& life, double& kind, double& steel,
                      double& walls) {
        int stages = 0, count = 0, kinds = 0, lives = 0, solid = 0, blocking = 0;
        for (int n = first; n <= last; ++n) {
            if (isAwardStage(n))
                continue;
            ++stages;
            MapFile map = content::readMap("maps/level" + std::to_string(n) + ".tmx");
            for (const MapObject& o : map.objects) {
                if (o.name == "play")
                    continue;
                ++count;
                const int type = o.properties.at("type");
                kinds += type;
                const _TankProperty* row = DataManager::getInstance()->getLevelTankPropertyById(
                    static_cast<unsigned>(type));
                ASSERT_NE(row, nullptr) << "unknown enemy kind " << type;
                lives += row->life;
            }
            for (int gid : map.layers["ground"]) {
                solid += content::tileKind(gid) == 2;
                blocking += content::tileKind(gid) >= 2;
            }
        }
        life = double(lives) / stages;
        kind = double(kinds) / count;
        steel = double(solid) / stages;
        walls = double(blocking) / stages;
    };
    double l1, k1, s1, w1, l2, k2, s2, w2;
    measure(1, 9, l1, k1, s1, w1);
    measure(31, 39, l2, k2, s2, w2);
    EXPECT_GT(l2, l1 * 1.5);
    EXPECT_GT(k2, k1 + 1);
    EXPECT_GT(s2, s1 * 3);
    EXPECT_GT(w2, w1 * 1.2);
}
