#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "data/Util.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "support/CaseName.h"
#include "utils/Ground.h"
#include "world/TileKind.h"

using engine::Size;
using engine::Vec2;

namespace {

// These are tile ids. Steel makes a path cell impassable and needs blast power 5, while bricks
// leave the cell passable and give way to power 4.
constexpr int kSteel = 3;
constexpr int kBricks = 5;

class TileMapTest : public MapFixture {};

// Which file each chunk was loaded from: every test chunk carries its number as a property.
std::vector<int> chunkNumbers(const TileMap* map) {
    // Entry k belongs to chunk k, so a comparison covers the order of the files as well as their
    // choice.
    std::vector<int> numbers;
    for (engine::TMXTiledMap* chunk : map->getChunkMaps()) {
        numbers.push_back(chunk->getProperty("number").asInt());
    }
    return numbers;
}

// The size is written as columns&rows, the next two fields are the grid expected from it, and
// logged tells whether the size is reported as not fitting.
struct GridCase {
    std::string name;
    std::string mapSize;
    int cols, rows;
    bool logged;
};

// googletest finds this function by argument-dependent lookup and prints the name instead of the
// bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class ArenaGrid : public MapFixture, public ::testing::WithParamInterface<GridCase> {};

}  // namespace

TEST_F(TileMapTest, LevelModeIsOneChunkOfSixtyByThirtyTwoTiles) {
    writeMap("maps/level1.tmx", ChunkFile(kLevelW, kLevelH));
    TileMap* map = createMap(MODE_LEVEL);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getGameMode(), MODE_LEVEL);
    EXPECT_EQ(map->getChunkCount(), 1);
    // 60 × 30 px make 1800 and 32 × 30 px make 960. With one chunk, the whole map has the same
    // size.
    EXPECT_EQ(map->getChunkPixelSize(), Size(1800, 960));
    EXPECT_EQ(map->getMapSize(), Size(1800, 960));
    // A cell covers two by two tiles, so 60 × 32 tiles give 30 × 16 cells.
    EXPECT_EQ(xLineCount, 30);
    EXPECT_EQ(yLineCount, 16);
    EXPECT_EQ(map->getCells().Size(), 30 * 16);
}

TEST_P(ArenaGrid, TakesTheGameTablesChunkGridWhenTheFilesCanFillIt) {
    const GridCase& c = GetParam();
    writeArenaChunks(ChunkFile(kArenaW, kArenaH));
    setMapSize(c.mapSize);
    // The capture must exist before the map is built, because the message about the size comes
    // during the building.
    engine::LogCapture log;
    TileMap* map = createMap(MODE_ARENA_TIMED);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChunkCols(), c.cols);
    EXPECT_EQ(map->getChunkRows(), c.rows);
    EXPECT_EQ(map->getChunkMaps().size(), static_cast<size_t>(c.cols * c.rows));
    // An arena chunk has 64 × 48 tiles, which is 1920 × 1440 px or 32 × 24 cells. The size "3&2"
    // thus gives 5760 × 2880 px and 96 × 48 cells.
    EXPECT_EQ(map->getMapSize(), Size(1920.0f * c.cols, 1440.0f * c.rows));
    EXPECT_EQ(xLineCount, 32 * c.cols);
    EXPECT_EQ(yLineCount, 24 * c.rows);
    EXPECT_EQ(log.contains("does not fit the 9 arena chunk files"), c.logged) << log.text();
}

// A grid is taken as it is when both sides are at least 1 and their product is at most 9.
// Otherwise each side is held within 1 to 3: "5&2" becomes 3 × 2 and "-2&2" becomes 1 × 2. The
// product of the last case is beyond a 32-bit int.
INSTANTIATE_TEST_SUITE_P(TileMapTest, ArenaGrid,
                         ::testing::Values(GridCase{"ThreeByTwo", "3&2", 3, 2, false},
                                           GridCase{"NineInARow", "9&1", 9, 1, false},
                                           GridCase{"Empty", "0&0", 1, 1, true},
                                           GridCase{"Negative", "-2&2", 1, 2, true},
                                           GridCase{"MoreChunksThanFiles", "5&2", 3, 2, true},
                                           GridCase{"FarTooLarge", "100000&100000", 3, 3, true}),
                         CaseName());

TEST_F(TileMapTest, ArenaChunksComeFromTheShuffledFilesEachOnce) {
    for (int n = 1; n <= 9; ++n) {
        writeMap("maps/map" + std::to_string(n) + ".tmx",
                 ChunkFile(kArenaW, kArenaH).property("number", n));
    }
    setMapSize("3&3");
    // The expected order is shuffled here with the same helper and seed that the map will use. The
    // second seeding rewinds the generator, so this holds only while the map draws nothing before
    // its shuffle.
    engine::Random::seed(7);
    std::vector<int> expected(9);
    std::iota(expected.begin(), expected.end(), 1);
    Util::RandomIntArray(expected.data(), 9);
    engine::Random::seed(7);
    TileMap* full = createMap(MODE_ARENA_TIMED);
    EXPECT_EQ(chunkNumbers(full), expected);
    EXPECT_TRUE(full->getUnusableChunkFiles().empty());
    std::vector<int> sorted = chunkNumbers(full);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // All nine files are shuffled whatever the grid, so a grid of two takes the first two of the
    // same order.
    setMapSize("2&1");
    engine::Random::seed(7);
    TileMap* small = createMap(MODE_ARENA_TIMED);
    EXPECT_EQ(chunkNumbers(small), std::vector<int>(expected.begin(), expected.begin() + 2));
}

TEST_F(TileMapTest, ChunksSitAtTheirOriginsWithTheCanopyMovedAboveTheWorld) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH).ground(0, 0, kBricks).tree(0, 0, 7));
    setMapSize("2&2");
    TileMap* map = createMap(MODE_ARENA_TIMED);
    ASSERT_EQ(map->getChildrenCount(), 3u);
    // Children of equal order are drawn in the order they were added, so the canopy covers what
    // stands in the world, and the background lies below both.
    EXPECT_EQ(map->getChildren().at(0), map->getBackgroundNode());
    EXPECT_EQ(map->getChildren().at(1), map->getWorldNode());
    EXPECT_EQ(map->getChildren().at(2), map->getCanopyNode());
    ASSERT_EQ(map->getCanopyLayers().size(), 4u);
    // Chunks are numbered row by row from the bottom: chunk 1 lies to the right of chunk 0, and
    // chunk 2 above it.
    const Vec2 origins[4] = {{0, 0}, {1920, 0}, {0, 1440}, {1920, 1440}};
    for (int k = 0; k < 4; ++k) {
        engine::TMXTiledMap* chunk = map->getChunkMaps().at(k);
        engine::TMXLayer* canopy = map->getCanopyLayers().at(k);
        EXPECT_EQ(chunk->getParent(), map->getWorldNode());
        EXPECT_EQ(chunk->getPosition(), origins[k]);
        EXPECT_EQ(map->getChunkOrigin(k), origins[k]);
        // The tree layer has left its chunk, so it no longer inherits the chunk's position and
        // must carry the origin itself.
        EXPECT_EQ(canopy->getParent(), map->getCanopyNode());
        EXPECT_EQ(canopy->getPosition(), origins[k]);
        EXPECT_EQ(chunk->getLayer("tree"), nullptr);
        EXPECT_EQ(map->getTerrainLayer(k), chunk->getLayer("ground"));
    }
    // Moving objects join the chunks in the world node, which puts them below the canopy too.
    Probe* tank = place(map, MO_TANK, 20, Vec2(100, 100));
    EXPECT_EQ(tank->getParent(), map->getWorldNode());
}

TEST_F(TileMapTest, LaysTheGroundOneChunkBeyondTheFieldAndFramesTheArena) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH));
    setMapSize("2&1");
    TileMap* map = createMap(MODE_ARENA_TIMED);
    // The checks below address the pieces by index, so they also fix the order in which ground,
    // sides and corners are added.
    const auto& pieces = map->getBackgroundNode()->getChildren();
    // The ground over 4 × 3 chunks, then 64 pieces along the top, 24 down each side, 64 along
    // the bottom and the four corners.
    ASSERT_EQ(pieces.size(), 1u + 64 + 24 + 24 + 64 + 4);
    ASSERT_NE(dynamic_cast<Ground*>(pieces.at(0)), nullptr);
    EXPECT_EQ(pieces.at(0)->getBoundingBox(), engine::Rect(-1920, -1440, 4 * 1920, 3 * 1440));
    // Frame pieces are 60 px wide and placed by their centres, just outside the field: the top row
    // lies at 1440 + 30 = 1470, and the right side at 3840 + 30 = 3870.
    EXPECT_EQ(pieces.at(1)->getPosition(), Vec2(30, 1470));
    EXPECT_EQ(pieces.at(1 + 63)->getPosition(), Vec2(30 + 63 * 60, 1470));
    // Index 1 + 64 is the first piece after the ground and the top row, the lowest on the left
    // side. The right side starts 24 pieces later.
    EXPECT_EQ(pieces.at(1 + 64)->getPosition(), Vec2(-30, 30));
    EXPECT_EQ(pieces.at(1 + 64 + 24)->getPosition(), Vec2(3870, 30));
    EXPECT_EQ(pieces.at(pieces.size() - 1)->getPosition(), Vec2(3870, 1470));
    EXPECT_EQ(pieces.at(pieces.size() - 1)->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(TileMapTest, TheLevelHasGroundButNoFrame) {
    writeMap("maps/level1.tmx", ChunkFile(kLevelW, kLevelH));
    TileMap* map = createMap(MODE_LEVEL);
    ASSERT_EQ(map->getBackgroundNode()->getChildrenCount(), 1u);
    // 60 × 32 tiles of 30 pixels, one chunk beyond on each side.
    EXPECT_EQ(map->getBackgroundNode()->getChildren().at(0)->getBoundingBox(),
              engine::Rect(-1800, -960, 3 * 1800, 3 * 960));
}

// The chunk's screen x and y come from the battle layer's position (the camera).
TEST_F(TileMapTest, HidesExactlyTheChunksOutsideTheWindow) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH));
    TileMap* map = createMap(MODE_ARENA_TIMED);
    struct Case {
        Vec2 camera;
        bool shown;
    };
    // Each border is tried by two cameras one pixel apart. At 1920 the chunk only touches the edge
    // of the window and is hidden, while at 1919 one column of pixels still shows. The last two
    // cases leave a single pixel in a corner.
    const Case cases[] = {
        {{0, 0}, true},     {{1920, 0}, false},   {{1919, 0}, true},      {{-1920, 0}, false},
        {{-1919, 0}, true}, {{0, 1440}, false},   {{0, 1439}, true},      {{0, -1440}, false},
        {{0, -1439}, true}, {{1919, 1439}, true}, {{-1919, -1439}, true},
    };
    engine::TMXTiledMap* chunk = map->getChunkMaps().at(0);
    engine::TMXLayer* canopy = map->getCanopyLayers().at(0);
    for (const Case& c : cases) {
        battleLayer->setPosition(c.camera);
        // Moving the camera changes no visibility by itself; the map works it out in its tick.
        map->tick(1.0f / 60);
        EXPECT_EQ(chunk->isVisible(), c.shown) << c.camera.x << ", " << c.camera.y;
        // The canopy is no child of its chunk, so hiding the chunk does not hide it and it has to
        // be switched as well.
        EXPECT_EQ(canopy->isVisible(), c.shown) << c.camera.x << ", " << c.camera.y;
    }
}

// Tiles of a cell in visiting order: (0, 0), (0, 1), (1, 0), (1, 1), column first.
TEST_F(TileMapTest, ThePathCellTakesTheWeightOfItsLastBlockingTile) {
    ChunkFile chunk(kArenaW, kArenaH);
    chunk.ground(0, 0, kSteel).ground(1, 1, kBricks);  // cell (0, 0): steel, then bricks
    chunk.ground(2, 0, kBricks).ground(3, 1, kSteel);  // cell (1, 0): bricks, then steel
    // Tile (5, 0) is visited after the steel at (4, 1), but an open tile does not take back what a
    // blocking one has set.
    chunk.ground(4, 1, kSteel).ground(5, 0, 12);       // cell (2, 0): steel, then open tile
    chunk.ground(63, 47, 13);                          // cell (31, 23): the other steel
    chunk.ground(7, 1, 21);                            // cell (3, 0): a foreign id
    // The bricks at (9, 0) are visited after the steel at (8, 1), so the cell is passable. Going
    // row by row would meet the steel last and close it.
    chunk.ground(8, 1, kSteel).ground(9, 0, kBricks);  // cell (4, 0): the column decides first
    writeArenaChunks(chunk);
    setMapSize("2&1");
    engine::LogCapture log;
    TileMap* map = createMap(MODE_ARENA_TIMED);
    struct Case {
        int x, y;
        bool passable;
        int weight;
    };
    // Cells from x = 32 on belong to the second chunk, which has the same content: (33, 0) repeats
    // (1, 0), and (63, 23) repeats (31, 23).
    const Case cases[] = {{0, 0, true, 1},    {1, 0, false, 4}, {2, 0, false, 4},
                          {31, 23, false, 4}, {3, 0, true, 1},  {4, 0, true, 1},
                          {5, 5, true, 1},    {32, 0, true, 1}, {33, 0, false, 4},
                          {63, 23, false, 4}};
    for (const Case& c : cases) {
        const Cell* cell = map->getCells().Get(c.x, c.y);
        EXPECT_EQ(cell->getX(), c.x);
        EXPECT_EQ(cell->getY(), c.y);
        EXPECT_EQ(cell->getPassable(), c.passable) << c.x << ", " << c.y;
        EXPECT_EQ(cell->getWeight(), c.weight) << c.x << ", " << c.y;
    }
    // A foreign id is logged once for each chunk that holds it.
    const std::string& text = log.text();
    // Counts the lines by searching again from one character past each find. Two chunks with one
    // foreign tile each must give two lines.
    size_t lines = 0;
    for (size_t at = text.find("tile ids above 20"); at != std::string::npos;
         at = text.find("tile ids above 20", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << text;
}

TEST_F(TileMapTest, FindsRoutesOverTheCellsAroundSteel) {
    ChunkFile chunk(kLevelW, kLevelH);
    // Steel over cells (1, 0) and (1, 1): the way from (0, 0) to (2, 0) goes round above.
    for (int row = 0; row < 4; ++row) {
        chunk.ground(2, row, kSteel).ground(3, row, kSteel);
    }
    writeMap("maps/level1.tmx", chunk);
    TileMap* map = createMap(MODE_LEVEL);
    // The ends are given in pixels and the route comes back in cells: (30, 30) is the centre of
    // cell (0, 0) and (150, 30) that of (2, 0). The route leaves out the start, includes the goal
    // and changes only one coordinate at each step.
    const std::deque<Vec2> route = map->findPath(Vec2(30, 30), Vec2(150, 30));
    const std::deque<Vec2> expected = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    EXPECT_EQ(route, expected);
    // Both points lie in cell (0, 0), so there is nothing to walk. The empty route for a blocked
    // goal looks the same, and a caller cannot tell the two apart by it.
    EXPECT_TRUE(map->findPath(Vec2(30, 30), Vec2(50, 50)).empty());
    EXPECT_TRUE(map->findPath(Vec2(30, 30), Vec2(90, 30)).empty());  // into the steel
    map->clearCells();
    EXPECT_FALSE(map->getCells().Get(0, 1)->getMarked());
    // The search has to run first, as it leaves its result in the cells, from which
    // fullFillPathData then reads the route. From (0, 0) straight up to (0, 3) it has three cells
    // without the start.
    map->startPathFinding(AStarOrder(), 0, 0, 0, 3);
    EXPECT_EQ(map->fullFillPathData(0, 0, 0, 3).size(), 3u);
}

TEST_F(TileMapTest, ChecksTilesByKindAndBlastPower) {
    ChunkFile chunk(kArenaW, kArenaH);
    const int gids[] = {0, 1, 3, 5, 21};
    for (int i = 0; i < 5; ++i) {
        chunk.ground(i, 47, gids[i]);  // the top row, row 0 of the file
    }
    writeArenaChunks(chunk);
    TileMap* map = createMap(MODE_ARENA_TIMED);
    engine::TMXLayer* layer = map->getTerrainLayer(0);
    // The field blocking is 0 for nothing, 2 for solid and 3 for breakable. The two flags tell
    // whether a blast of power 4 or 5 may clear the place.
    struct Case {
        int column, row;
        int blocking;
        bool power4, power5;
    };
    // Power 4 clears breakable tiles only, while power 5 is accepted anywhere in the chunk, even
    // where there is no tile. Columns run from 0 to 63 and rows from 0 to 47, so 64 and 48 are the
    // first ones outside.
    const Case cases[] = {
        {0, 0, 0, false, true},    // nothing
        {1, 0, 0, false, true},    // open
        {2, 0, 2, false, true},    // solid
        {3, 0, 3, true, true},     // breakable
        {4, 0, 0, false, true},    // a foreign id counts as nothing
        {-1, 0, 0, false, false},  // outside the chunk
        {64, 0, 0, false, false}, {0, -1, 0, false, false}, {0, 48, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map->checkTiled(layer, c.column, c.row), c.blocking) << c.column << "," << c.row;
        EXPECT_EQ(map->checkDestroyTiled(layer, c.column, c.row, 4), c.power4)
            << c.column << "," << c.row;
        EXPECT_EQ(map->checkDestroyTiled(layer, c.column, c.row, 5), c.power5)
            << c.column << "," << c.row;
    }
}

// Chunk 0 is open ground, chunk 1 all steel; the draws are replayed from the same seed.
TEST_F(TileMapTest, ARandomFreePositionIsATileCornerOrTheBlockedChunksOrigin) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH));
    // This first shuffle only finds out which file will become chunk 1, so that the right one can
    // be filled with steel. Seeding with 3 again below makes the map shuffle the same way.
    engine::Random::seed(3);
    int files[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Util::RandomIntArray(files, 9);
    writeMap("maps/map" + std::to_string(files[1]) + ".tmx",
             ChunkFile(kArenaW, kArenaH).fillGround(kSteel));
    setMapSize("2&1");
    engine::Random::seed(3);
    TileMap* map = createMap(MODE_ARENA_TIMED);
    std::set<float> chunksDrawn;
    for (int i = 0; i < 200; ++i) {
        // Copies the generator before the map draws. The copy is then swapped in to make the same
        // draws again and swapped out afterwards, so the map's own sequence goes on as if nothing
        // had happened.
        engine::MersenneTwister replay = engine::Random::generator();
        const Vec2 position = map->getRandomValidPosition();
        std::swap(replay, engine::Random::generator());
        // The replay must draw in the map's order, chunk, column and row, and with the same
        // bounds, or the values would not match.
        const int chunk = engine::random(0, 1);
        const int a = engine::random(0, kArenaW - 1);
        const int b = engine::random(0, kArenaH - 1);
        std::swap(replay, engine::Random::generator());
        // In open ground the position is the tile's lower left corner: column 2 and row 3 give
        // (60, 90). In the steel chunk no tile is free, whatever is drawn, so its origin comes
        // back.
        const Vec2 expected = chunk == 0 ? Vec2(30.0f * a, 30.0f * b) : Vec2(1920, 0);
        ASSERT_EQ(position, expected) << "draw " << i;
        chunksDrawn.insert(static_cast<float>(chunk));
    }
    // Makes sure that both the open and the blocked chunk were met; otherwise one of the two rules
    // would have gone untested.
    EXPECT_EQ(chunksDrawn.size(), 2u);
}

// Both bounds are drawn, so the far one lies one cell past the first chunk.
TEST_F(TileMapTest, ARoamingCellSpansTheFirstChunkWithBothBoundsIncluded) {
    writeMap("maps/level1.tmx", ChunkFile(kLevelW, kLevelH));
    TileMap* map = createMap(MODE_LEVEL);
    Vec2 low(100, 100), high(-1, -1);
    // There are 31 × 17 = 527 possible cells, so 4000 draws reach every border. The limits are
    // gathered for x and y apart, so no single draw has to hit a corner.
    for (int i = 0; i < 4000; ++i) {
        const Vec2 cell = map->getRandomValidPositionTile();
        low = Vec2(std::min(low.x, cell.x), std::min(low.y, cell.y));
        high = Vec2(std::max(high.x, cell.x), std::max(high.y, cell.y));
    }
    EXPECT_EQ(low, Vec2(0, 0));
    EXPECT_EQ(high, Vec2(30, 16));
}

TEST_F(TileMapTest, TheLevelStartIsTheMarkedTilesCentreAndTheOthersStayAsTheyAre) {
    // The start stands between the two enemies, so it has to be found by its name and not by its
    // place in the list.
    writeMap("maps/level3.tmx", ChunkFile(kLevelW, kLevelH)
                                    .object("enemy", 600, 300, 2)
                                    .object("play", 90, 60)
                                    .object("enemy", 900, 30, 5));
    UserData::getInstance()->setCurLevel(3);
    TileMap* map = createMap(MODE_LEVEL);
    // The mark at (90, 60) is the corner of a 30 px tile, and half a tile more on each axis gives
    // (105, 75).
    EXPECT_EQ(map->getSpawnPosition(true), Vec2(105, 75));
    const std::vector<engine::ValueMap> enemies = map->getEnemyInfosByLevelMode();
    ASSERT_EQ(enemies.size(), 2u);
    // Enemies keep the order of the file and their raw coordinates, without the half tile that the
    // player's start receives.
    EXPECT_EQ(enemies[0],
              map->getChunkMaps().at(0)->getObjectGroup("objs")->getObjects()[0].asValueMap());
    EXPECT_EQ(enemies[0].at("x").asInt(), 600);
    EXPECT_EQ(enemies[0].at("y").asInt(), 300);
    EXPECT_EQ(enemies[0].at("type").asInt(), 2);
    EXPECT_EQ(enemies[1].at("x").asInt(), 900);
    EXPECT_EQ(enemies[1].at("type").asInt(), 5);
}

TEST_F(TileMapTest, ArenaSpawnsAreTheSpawnPointsOfARandomChunkWithoutOffset) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH).object("spawn", 90, 120).object("spawn", 600, 60));
    setMapSize("3&2");
    TileMap* map = createMap(MODE_ARENA_TIMED);
    std::set<std::pair<float, float>> seen;
    // Six chunks with two points each make 12 outcomes, and 300 draws reach them all. The flag
    // alternates because in the arena both of its values draw from the same points.
    for (int i = 0; i < 300; ++i) {
        const Vec2 p = map->getSpawnPosition(i % 2 == 0);
        // Taking away the origin of the chunk in which the point lies leaves the coordinates
        // written in the file.
        const Vec2 origin = map->getChunkOrigin(map->getChunkIndex(p));
        const Vec2 local = p - origin;
        ASSERT_TRUE(local == Vec2(90, 120) || local == Vec2(600, 60)) << p.x << ", " << p.y;
        seen.insert({p.x, p.y});
    }
    EXPECT_EQ(seen.size(), 12u);  // both points of all six chunks
}

// A spawn point that a live tank covers is passed over: the draw is uniform among the others of
// every chunk, and only when all are covered does the plain draw decide.
TEST_F(TileMapTest, ASpawnIsDrawnAmongThePointsNothingCovers) {
    writeArenaChunks(ChunkFile(kArenaW, kArenaH).object("spawn", 90, 120).object("spawn", 600, 60));
    setMapSize("3&1");
    TileMap* map = createMap(MODE_ARENA_TIMED);
    const Vec2 covered = map->getChunkOrigin(1) + Vec2(90, 120);
    // Makes a predicate that knows the covered points. It holds the set by value, since the
    // parameter is gone by the time the map calls it.
    auto takenAt = [](std::set<std::pair<float, float>> taken) {
        return [taken](const Vec2& p) { return taken.count({p.x, p.y}) > 0; };
    };
    std::map<std::pair<float, float>, int> seen;
    for (int i = 0; i < 600; ++i) {
        const Vec2 p = map->getSpawnPosition(false, takenAt({{covered.x, covered.y}}));
        ++seen[{p.x, p.y}];
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.count({covered.x, covered.y}), 0u);
    for (const auto& [point, count] : seen) {
        // 600 draws over 5 points give 120 each, with a spread of about 10. Drawing a chunk first
        // and then a point would give the lone free point of chunk 1 about 200 and fail here.
        EXPECT_NEAR(count, 120, 40) << point.first << ", " << point.second;
    }

    const Vec2 last = map->getChunkOrigin(2) + Vec2(600, 60);
    for (int i = 0; i < 20; ++i) {
        // With a single free point left it must come up each time, which a limited number of
        // random tries could not promise.
        EXPECT_EQ(map->getSpawnPosition(false, [&](const Vec2& p) { return p != last; }), last);
    }
    // With every point covered the map still answers with one of its spawn points, so a caller
    // gets a position in any case.
    const Vec2 fallback = map->getSpawnPosition(false, [](const Vec2&) { return true; });
    const Vec2 local = fallback - map->getChunkOrigin(map->getChunkIndex(fallback));
    EXPECT_TRUE(local == Vec2(90, 120) || local == Vec2(600, 60));
}

// Unusable files leave open ground with its spawn in the middle, and the battle goes on.
TEST_F(TileMapTest, AnUnusableChunkFileIsLoggedAndOpenGroundStandsIn) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        const char* logged;
    };
    // The last file is full of steel, so the later check for open ground shows that the file is
    // replaced as a whole and does not merely lose its objects.
    const Case cases[] = {
        {"missing", "", "lacks a readable map"},
        {"without ground", ChunkFile(kArenaW, kArenaH).withoutGround().text(),
         "lacks its \"ground\" layer"},
        {"without objs", ChunkFile(kArenaW, kArenaH).fillGround(kSteel).withoutObjects().text(),
         "lacks its \"objs\" group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shuffle may pick any of the nine files, so all are replaced. The old ones are
        // removed first, or the case without a file would find those of an earlier run.
        for (int n = 1; n <= 9; ++n) {
            const std::string file = "maps/map" + std::to_string(n) + ".tmx";
            std::filesystem::remove(resources.path() / file);
            if (!c.text.empty()) {
                resources.write(file, c.text);
            }
        }
        engine::LogCapture log;
        TileMap* map = createMap(MODE_ARENA_TIMED);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(log.contains("TileMap: maps/map")) << log.text();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_TRUE(log.contains("an empty chunk stands in for it")) << log.text();
        ASSERT_EQ(map->getChunkMaps().size(), 1u);
        ASSERT_EQ(map->getUnusableChunkFiles().size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the name begins with the folder and prefix.
        EXPECT_EQ(map->getUnusableChunkFiles()[0].rfind("maps/map", 0), 0u);
        EXPECT_EQ(map->checkTiled(map->getTerrainLayer(0), 10, 10), 0);
        EXPECT_TRUE(map->getCells().Get(5, 5)->getPassable());
        // The middle of a 1920 × 1440 chunk is (960, 720), and both values of the flag lead there.
        EXPECT_EQ(map->getSpawnPosition(true), Vec2(960, 720));
        EXPECT_EQ(map->getSpawnPosition(false), Vec2(960, 720));
        Probe* tank = place(map, MO_TANK, 20, Vec2(960, 720));
        Vec2 step(5, 5);
        // A result of 0 and an unchanged step mean that nothing stands in the way of a tank on
        // this ground.
        EXPECT_EQ(map->moveCollisionByMovingObject(tank, step, false), 0);
        EXPECT_EQ(step, Vec2(5, 5));
    }
}

// Each object of a stage is a tank of its own: a map with more than the game plays (a million
// enemies on one spot once ran it for minutes at 6 GB) is refused as unusable.
TEST_F(TileMapTest, AMapWithMoreObjectsThanTheGamePlaysIsUnusable) {
    struct Case {
        const char* name;
        EGameMode mode;
        int objects;
        bool usable;
    };
    // Each limit is tried at its last allowed count and one above it.
    const Case cases[] = {
        {"a stage at the limit", MODE_LEVEL, TileMap::kMaxStageObjects, true},
        {"a stage past it", MODE_LEVEL, TileMap::kMaxStageObjects + 1, false},
        {"a chunk at the limit", MODE_ARENA_TIMED, TileMap::kMaxChunkObjects, true},
        {"a chunk past it", MODE_ARENA_TIMED, TileMap::kMaxChunkObjects + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool level = c.mode == MODE_LEVEL;
        ChunkFile chunk = level ? ChunkFile(kLevelW, kLevelH) : ChunkFile(kArenaW, kArenaH);
        if (level) {
            chunk.object("play", 90, 90);
        }
        // The start of a stage counts as an object too, so the enemies begin at 1 to make
        // c.objects in all.
        for (int i = level ? 1 : 0; i < c.objects; ++i) {
            chunk.object(level ? "enemy" : "spawn", 600, 300, 1);
        }
        if (level) {
            writeMap("maps/level1.tmx", chunk);
        } else {
            writeArenaChunks(chunk);
        }
        engine::LogCapture log;
        TileMap* map = createMap(c.mode);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getUnusableChunkFiles().empty(), c.usable) << log.text();
        // The message names the number found next to the limit, and it must be absent when the map
        // is usable.
        EXPECT_EQ(log.contains("lacks a playable number of objects (" + std::to_string(c.objects) +
                               ", of at most 100)"),
                  !c.usable)
            << log.text();
    }
}

TEST_F(TileMapTest, ALevelWithoutAStartPutsThePlayerInTheMiddle) {
    writeMap("maps/level1.tmx", ChunkFile(kLevelW, kLevelH).object("enemy", 600, 300, 1));
    TileMap* map = createMap(MODE_LEVEL);
    // The capture begins only after the map is built, so the message has to come from asking for
    // the start.
    engine::LogCapture log;
    // Half of 1800 × 960 px is (900, 480).
    EXPECT_EQ(map->getSpawnPosition(true), Vec2(900, 480));
    EXPECT_TRUE(log.contains("no \"play\" object")) << log.text();
    // The missing start does not make the file unusable, and its enemy is still read.
    EXPECT_EQ(map->getEnemyInfosByLevelMode().size(), 1u);
}
