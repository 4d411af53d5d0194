/*
 * Checks the map checker against small maps built in memory. Each test starts from a stage or
 * chunk without findings, changes one thing, parses the text as a map and compares the findings
 * with what that change should cause. The file name matters as much as the text, since it decides
 * whether the map is judged as a stage or as an arena chunk. Later tests cover long lists of
 * faults, the distance and line of fire between enemies and the player's start, and a file that
 * cannot be loaded.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChunkFile.h"
#include "data/DataManager.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TMXMapInfo.h"
#include "game/content/ResourceFiles.h"
#include "world/MapChecker.h"

namespace {

constexpr int kSteel = 3;
constexpr int kBricks = 5;
constexpr int kCanopy = 7;
constexpr float kRadius = 45.0f;

// A stage the game can play: the start near the bottom left, two enemies in the open.
ChunkFile cleanStage() {
    // Other tests add to this stage and expect findings from their change alone, so it must stay
    // free of findings itself. Its steel and bricks lie well away from all three objects.
    ChunkFile stage(60, 32);
    stage.object("play", 90, 90).object("enemy", 900, 480, 1).object("enemy", 1500, 300, 3);
    stage.tree(10, 10, kCanopy).ground(20, 20, kBricks).ground(30, 5, kSteel);
    return stage;
}

ChunkFile cleanAwardStage() {
    ChunkFile stage(60, 32);
    stage.object("play", 90, 90).object("crate", 600, 600).object("crate", 1500, 300);
    return stage;
}

// Reads the chunk as the game's loader does and checks it under that file name.
std::vector<MapFinding> findingsOf(const std::string& fileName, const std::string& text) {
    // A text that does not parse fails the test here, so the empty list returned for it cannot
    // pass as a clean map.
    std::unique_ptr<engine::TMXMapInfo> map = engine::TMXMapInfo::parse(text, "maps/" + fileName);
    EXPECT_NE(map, nullptr) << fileName;
    return map ? MapChecker(kRadius).check(*map, fileName) : std::vector<MapFinding>{};
}

// Used as the failure message, so that a failing case shows every finding the checker did make.
std::string listed(const std::vector<MapFinding>& findings) {
    std::string text;
    for (const MapFinding& finding : findings) {
        text += MapChecker::format("file", finding) + "\n";
    }
    return text;
}

class MapCheckerTest : public GameResources {
protected:
    void SetUp() override {
        GameResources::SetUp();
        // The checker's answers about enemy types and bullet ranges rest on the game's tables, so
        // these are loaded before any check.
        ASSERT_TRUE(DataManager::getInstance()->init());
    }
};

TEST_F(MapCheckerTest, MapsTheGameCanUseHaveNoFindings) {
    ChunkFile arena(64, 48);
    // The canopy tile (4, 4) begins exactly at the first spawn point, (120, 120): canopy is no
    // wall, so tanks may start beside or under it.
    arena.object("spawn", 120, 120).object("spawn", 1800, 1320).tree(4, 4, 17);
    const std::pair<const char*, std::string> maps[] = {
        {"level1.tmx", cleanStage().text()},
        {"level40.tmx", cleanStage().text()},
        {"level5.tmx", cleanAwardStage().text()},
        {"map9.tmx", arena.text()},
    };
    for (const auto& [file, text] : maps) {
        std::vector<MapFinding> findings = findingsOf(file, text);
        EXPECT_TRUE(findings.empty()) << file << "\n" << listed(findings);
    }
}

// One faulty map and the finding it must cause. The text is a function, so each map is built only
// when its case runs.
struct BadMap {
    const char* what;
    const char* file;
    std::function<std::string()> text;
    const char* where;  // a part of the finding's position
    const char* found;  // a part of what it says
};

std::string withStage(const std::function<void(ChunkFile&)>& change) {
    ChunkFile stage = cleanStage();
    change(stage);
    return stage.text();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The text to replace must be present: if find() fails, replace() throws std::out_of_range.
    // Only the first match changes.
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_F(MapCheckerTest, EachFaultIsFoundAndSaysWhere) {
    // Steel all round the cell of (1500, 300) shuts that enemy in.
    auto walledIn = [](ChunkFile& stage) {
        // The ring covers x 1380 to 1680 and y 150 to 450. Its inner faces are at least 90 pixels
        // from (1500, 300), twice the tank radius of 45, so the object inside touches no wall and
        // only the missing way out is at fault.
        for (int column = 46; column <= 55; ++column) {
            stage.ground(column, 5, kSteel).ground(column, 14, kSteel);
        }
        for (int row = 5; row <= 14; ++row) {
            stage.ground(46, row, kSteel).ground(55, row, kSteel);
        }
    };
    // Positions in the findings count rows from the top, while ChunkFile counts them from the
    // bottom. In a stage of 32 rows, a tile set at row 5 is reported at 31 - 5 = 26, and one at
    // row 30 at 1.
    const BadMap cases[] = {
        {"a stage of the wrong size", "level1.tmx",
         [] { return ChunkFile(64, 48).object("play", 90, 90).text(); }, "",
         "it is 64 × 48 tiles; a stage is 60 × 32"},
        {"an arena chunk of the wrong size", "map2.tmx", [] { return ChunkFile(60, 32).text(); },
         "", "an arena chunk is 64 × 48"},
        {"tiles of another size", "level1.tmx",
         [] {
             // The closing bracket makes this match the map's own tag; the tile set's tag has more
             // attributes after its tile height.
             return replaced(cleanStage().text(), "tilewidth=\"30\" tileheight=\"30\">",
                             "tilewidth=\"32\" tileheight=\"32\">");
         },
         "", "its tiles are 32 × 32 pixels"},
        {"no ground", "level1.tmx",
         [] { return withStage([](ChunkFile& s) { s.withoutGround(); }); }, "layer \"tree\"",
         "the first tile layer must be \"ground\""},
        {"no canopy layer", "level1.tmx",
         [] { return withStage([](ChunkFile& s) { s.withoutTree(); }); }, "",
         "0 tile layers named \"tree\""},
        {"no objects", "level1.tmx",
         [] { return withStage([](ChunkFile& s) { s.withoutObjects(); }); }, "",
         "0 object groups named \"objs\""},
        {"a GID past the table", "level1.tmx",
         [] { return withStage([](ChunkFile& s) { s.ground(5, 5, 25); }); },
         "tile (5, 26) of layer \"ground\"", "GID 25 is past the game's tile table (0 to 20)"},
        {"canopy on the ground", "level1.tmx",
         [] { return withStage([](ChunkFile& s) { s.ground(12, 30, 18); }); },
         "tile (12, 1) of layer \"ground\"", "GID 18 is canopy"},
        {"no start", "level2.tmx",
         [] { return ChunkFile(60, 32).object("enemy", 900, 480, 1).text(); }, "",
         "exactly one \"play\" object, the player's start; it has 0"},
        {"two starts", "level2.tmx",
         [] { return withStage([](ChunkFile& s) { s.object("play", 300, 300); }); }, "",
         "it has 2"},
        {"an enemy without a kind", "level3.tmx",
         [] { return withStage([](ChunkFile& s) { s.object("enemy", 600, 600); }); },
         "object \"enemy\" at (600, 600)", "an enemy needs an integer \"type\""},
        {"an enemy of the player's kind", "level3.tmx",
         [] { return withStage([](ChunkFile& s) { s.object("enemy", 600, 600, 0); }); },
         "object \"enemy\" at (600, 600)", "type 0 is the player's row"},
        {"an enemy of no kind", "level3.tmx",
         [] { return withStage([](ChunkFile& s) { s.object("enemy", 600, 600, 99); }); },
         "object \"enemy\" at (600, 600)", "type 99 names no row of the level-tank table"},
        {"a position without numbers", "map1.tmx",
         [] {
             // Without its type the "x" property is no longer an integer, although its text still
             // reads 300. The "y" property keeps its type, so one bad coordinate is enough for the
             // finding.
             return replaced(ChunkFile(64, 48).object("spawn", 300, 300).text(),
                             "type=\"int\" value=\"300\"/><property name=\"y\"",
                             "value=\"300\"/><property name=\"y\"");
         },
         "object \"spawn\" at (300, 300)", "integer properties \"x\" and \"y\""},
        {"a start by a wall", "level4.tmx",
         [] { return withStage([](ChunkFile& s) { s.ground(4, 3, kBricks); }); },
         "object \"play\" at (90, 90)", "touches the wall at tile (4, 28)"},
        {"a spawn at the edge", "map3.tmx",
         [] { return ChunkFile(64, 48).object("spawn", 20, 600).text(); },
         "object \"spawn\" at (20, 600)", "within 30 pixels of the map's edge"},
        {"an enemy shut in by steel", "level6.tmx", [&] { return withStage(walledIn); },
         "object \"enemy\" at (1500, 300)", "no way over the path grid leads here"},
        {"a crate by a wall", "level10.tmx",
         [] {
             ChunkFile stage = cleanAwardStage();
             // Tile (21, 20) begins at x 630, only 30 pixels from the crate's x of 600 and so
             // inside the 45-pixel radius.
             return stage.ground(21, 20, kSteel).text();
         },
         "object \"crate\" at (600, 600)", "touches the wall at tile (21, 11)"},
        {"a crate shut in by steel", "level15.tmx",
         [&] {
             ChunkFile stage = cleanAwardStage();
             walledIn(stage);
             return stage.text();
         },
         "object \"crate\" at (1500, 300)", "no way over the path grid leads here"},
        {"more enemies than a stage plays", "level7.tmx",
         [] {
             return withStage([](ChunkFile& s) {
                 // The clean stage already holds three objects, so 98 more make 101, one over the
                 // limit.
                 for (int i = 0; i < 98; ++i) {
                     s.object("enemy", 900, 480, 1);
                 }
             });
         },
         "", "its \"objs\" group holds 101 objects; the game plays a stage with at most 100"},
        {"more spawn points than a chunk plays", "map4.tmx",
         [] {
             ChunkFile chunk(64, 48);
             // This chunk starts empty, so it takes all 101 spawn points to pass the limit of 100.
             for (int i = 0; i < 101; ++i) {
                 chunk.object("spawn", 600, 600);
             }
             return chunk.text();
         },
         "", "holds 101 objects; the game plays an arena chunk with at most 100"},
        {"a file the game never reads", "level41.tmx", [] { return cleanStage().text(); }, "",
         "the game reads stages numbered 1 to 40"},
        {"a file of another name", "custom.tmx", [] { return cleanStage().text(); }, "",
         "custom.tmx is neither"},
    };
    for (const BadMap& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MapFinding> findings = findingsOf(c.file, c.text());
        ASSERT_FALSE(findings.empty());
        bool found = false;
        for (const MapFinding& finding : findings) {
            // Place and message must match in the same finding, not in two different ones. Further
            // findings are allowed, since one fault can cause others.
            found = found || (finding.where.find(c.where) != std::string::npos &&
                              finding.what.find(c.found) != std::string::npos);
        }
        EXPECT_TRUE(found) << listed(findings);
    }
}

TEST_F(MapCheckerTest, BricksLeaveAWayThroughAndALayerFullOfFaultsIsCountedNotListed) {
    // Bricks can be shot away, so the path grid lets tanks through them.
    EXPECT_TRUE(findingsOf("level7.tmx", withStage([](ChunkFile& s) {
                               // Two columns of bricks from bottom to top cut the stage in two
                               // between the start and the enemy at x 1500, so that enemy can be
                               // reached only through them.
                               for (int row = 0; row < 32; ++row) {
                                   s.ground(40, row, kBricks).ground(41, row, kBricks);
                               }
                           }))
                    .empty());
    // The fill covers all 60 × 32 = 1920 tiles except the stage's own brick and steel tile, which
    // leaves 1918 of canopy. Eight are listed one by one and the other 1910 are summed up in a
    // single finding, which keeps the list below 12.
    std::vector<MapFinding> findings =
        findingsOf("level7.tmx", withStage([](ChunkFile& s) { s.fillGround(kCanopy); }));
    std::string text = listed(findings);
    EXPECT_LT(findings.size(), 12u) << text;
    EXPECT_NE(text.find("layer \"ground\": 1910 more tiles hold canopy GIDs"), std::string::npos)
        << text;
}

// The start of cleanStage() is the middle of tile (3, 3) from the bottom left, (105, 105). The
// Warlord's bullets fly 600 pixels, the player's 580, the Hunter's 560.
TEST_F(MapCheckerTest, TheStartKeepsEnemiesAwayAndOutOfTheLineOfLongerGuns) {
    constexpr int kWarlord = 5;
    constexpr int kHunter = 4;
    enum Between { kOpen, kSteelRow, kBrickRow };
    // An enemy is measured from its given position, not from the middle of its tile: from (300,
    // 300) to the start at (105, 105) is 195 pixels on each axis, which is 276 in a straight line.
    const struct {
        const char* what;
        int type, x, y;
        Between between;
        const char* found;  // nullptr: the map is clean
    } cases[] = {
        {"a raider close by", 1, 300, 300, kOpen, "it stands 276 pixels from the player's start"},
        {"a Warlord above in the open", kWarlord, 105, 640, kOpen,
         "its bullets fly 600 pixels, the player's 580, and the player's start lies in their "
         "line 535 pixels away"},
        {"a Warlord above behind bricks", kWarlord, 105, 640, kBrickRow, "lies in their line"},
        {"a Warlord above behind steel", kWarlord, 105, 640, kSteelRow, nullptr},
        {"a Warlord to the right within its reach", kWarlord, 700, 105, kOpen,
         "lies in their line 595 pixels away"},
        {"a Warlord to the right beyond its reach", kWarlord, 800, 105, kOpen, nullptr},
        {"a Warlord above, beside the line", kWarlord, 155, 640, kOpen, nullptr},
        {"a Hunter above in the open", kHunter, 105, 640, kOpen, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = withStage([&](ChunkFile& s) {
            s.object("enemy", c.x, c.y, c.type);
            // The row spans x 30 to 210 and y 450 to 480, across the line x 105 between the start
            // and an enemy at y 640. It ends at column 6, so tanks can still drive round it and
            // steel adds no finding about a missing way.
            for (int column = 1; column <= 6 && c.between != kOpen; ++column) {
                s.ground(column, 15, c.between == kSteelRow ? kSteel : kBricks);
            }
        });
        const std::vector<MapFinding> findings = findingsOf("level8.tmx", text);
        if (c.found == nullptr) {
            EXPECT_TRUE(findings.empty()) << listed(findings);
            continue;
        }
        // Exactly one finding also shows that the rules stay apart: a Warlord 535 pixels off is
        // reported for its line of fire but not for standing too close.
        ASSERT_EQ(findings.size(), 1u) << listed(findings);
        EXPECT_EQ(findings[0].where, fmt::format("object \"enemy\" at ({}, {})", c.x, c.y));
        EXPECT_NE(findings[0].what.find(c.found), std::string::npos) << listed(findings);
    }
}

TEST_F(MapCheckerTest, AFileThatCannotBeLoadedSaysWhy) {
    // A failed load comes back as an ordinary finding, so callers need no separate error path. It
    // has no position, and the message follows the file name directly.
    std::vector<MapFinding> findings = MapChecker(kRadius).checkFile("maps/absent.tmx");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(MapChecker::format("maps/absent.tmx", findings[0]),
              "maps/absent.tmx: the game cannot load it: the file cannot be read");
}

// The level-mode player drives the body picture of level-tank row 0: skin 0 at level 4.
TEST_F(MapCheckerTest, ATanksRadiusIsHalfTheLevelModePlayersBody) {
    // Taken from the loaded picture, so the expected radius follows the art; the fixed radius of
    // 45 used by the other tests is not compared with it.
    engine::SpriteFrame* body =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tank_skin_0_4_1.png");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(MapChecker::levelPlayerRadius(), body->getOriginalSize().width / 2);
}

}  // namespace
