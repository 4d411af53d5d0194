/*
 * Draws tile maps loaded from files and checks them by sampled pixels or by the renderer's
 * counters. Each test writes a PNG tile set and a .tmx map into the scratch folder, creates the
 * map by file name, adds it to a scene and calls drawFrame. Pixel positions count upwards from the
 * bottom of the window while map rows count downwards from the top, so expected positions come
 * from turning one into the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/2d/TMXTiledMap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

constexpr uint32_t kRed = rgba(255, 0, 0);
constexpr uint32_t kBlue = rgba(0, 0, 255);
constexpr uint32_t kBlack = rgba(0, 0, 0);

// A tile set of two 30-pixel tiles, red (GID 1) and blue (GID 2), and a map over it whose
// rows alternate between them, `columns` × `rows` tiles.
void writeMap(const std::string& folder, int columns, int rows) {
    std::vector<uint8_t> pixels(60 * 30 * 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 60 + x) * 4];
            p[0] = x < 30 ? 255 : 0, p[1] = 0, p[2] = x < 30 ? 0 : 255, p[3] = 255;
        }
    }
    Image tiles;
    tiles.initWithRGBA(60, 30, pixels, false);
    tiles.saveToPNG(folder + "tiles.png");
    std::ostringstream data;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Even rows get GID 1 and odd rows GID 2, so a 2 × 2 map reads "1,1,2,2". Only the
            // very last tile goes without a comma, because rows are joined by commas too.
            data << (r % 2 == 0 ? 1 : 2) << (r == rows - 1 && c == columns - 1 ? "" : ",");
        }
    }
    std::ofstream(folder + "map.tmx")
        << "<map orientation=\"orthogonal\" width=\"" << columns << "\" height=\"" << rows
        << "\" tilewidth=\"30\" tileheight=\"30\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"30\" "
           "tileheight=\"30\" columns=\"2\"><image source=\"tiles.png\" "
           "width=\"60\" height=\"30\"/></tileset>"
           "<layer name=\"ground\" width=\""
        << columns << "\" height=\"" << rows << "\"><data encoding=\"csv\">" << data.str()
        << "</data></layer></map>";
}

class TileMapDrawTest : public RenderTest {
protected:
    void TearDown() override {
        // The cache is one shared instance and two tests here write a tiles.png, so it is emptied
        // before the base fixture is torn down.
        TextureCache::getInstance()->removeAllTextures();
        RenderTest::TearDown();
    }
};

TEST_F(TileMapDrawTest, TilesShowInFileRowsFromTheTopAndAClearedTileVanishesNextFrame) {
    writeMap(scratchFolder(), 4, 4);
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    Image frame = drawFrame(scene);
    // File row 0 is the top row: y from 90 to 120, red; row 3 at the bottom, blue.
    EXPECT_EQ(hex(pixelAt(frame, 15, 105)), hex(kRed));
    // The map is 4 × 30 = 120 pixels high, so y 15 lies in file row 3, which is odd and blue. In
    // the next check y 45 is file row 2, red again, and x 100 is column 3.
    EXPECT_EQ(hex(pixelAt(frame, 15, 15)), hex(kBlue));
    EXPECT_EQ(hex(pixelAt(frame, 100, 45)), hex(kRed));
    EXPECT_EQ(hex(pixelAt(frame, 130, 15)), hex(kBlack));  // beyond the map

    // GID 0 empties the cell at column 1, row 3, which covers x 30 to 60 and y 0 to 30. The pixel
    // checked first is its middle; the second shows that the neighbour in column 0 stays.
    map->getLayer("ground")->setTileGID(0, 1, 3);
    frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 45, 15)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 15, 15)), hex(kBlue));
}

constexpr uint32_t kGreen = rgba(0, 255, 0);
constexpr uint32_t kYellow = rgba(255, 255, 0);
constexpr uint32_t kWhite = rgba(255, 255, 255);

// GID 1 shows a different colour in each quarter: red top left, green top right, blue bottom
// left, yellow bottom right. GID 2 is magenta on its left half, the tile set's colour key, and
// white on its right.
void writeFlipMap(const std::string& folder, const std::string& groundCsv) {
    std::vector<uint8_t> pixels(60 * 30 * 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 60 + x) * 4];
            uint32_t colour = x >= 30  ? (x < 45 ? rgba(255, 0, 255) : kWhite)
                              : y < 15 ? (x < 15 ? kRed : kGreen)
                                       : (x < 15 ? kBlue : kYellow);
            // The packed colour has red in its top byte, and storing into a uint8_t keeps the low
            // eight bits of each shift.
            p[0] = colour >> 24, p[1] = colour >> 16, p[2] = colour >> 8, p[3] = 255;
        }
    }
    Image tiles;
    tiles.initWithRGBA(60, 30, pixels, false);
    tiles.saveToPNG(folder + "quarters.png");
    // The "tree" layer is empty but for GID 2 in the last column, so there the keyed-out left half
    // must let the ground tile show through.
    std::ofstream(folder + "flips.tmx")
        << R"(<map orientation="orthogonal" width="8" height="1" tilewidth="30" tileheight="30">
 <tileset firstgid="1" name="quarters" tilewidth="30" tileheight="30" tilecount="2" columns="2">
  <image source="quarters.png" trans="ff00ff" width="60" height="30"/>
 </tileset>
 <layer name="ground" width="8" height="1"><data encoding="csv">)"
        << groundCsv << R"(</data></layer>
 <layer name="tree" width="8" height="1"><data encoding="csv">0,0,0,0,0,0,0,2</data></layer>
</map>)";
}

// Each tile is drawn as the editor shows it: the diagonal flip first (swapping the picture's
// axes), then the horizontal and the vertical flip.
TEST_F(TileMapDrawTest, FlippedTilesAreDrawnAsTheEditorShowsThem) {
    // TMX keeps the flips in the top three bits of a GID; the bits below them hold the tile's
    // number.
    const uint32_t h = 0x80000000u, v = 0x40000000u, d = 0x20000000u;
    // Expected colours are for the four quarters after the flips. For "turned right", the diagonal
    // flip turns red green / blue yellow into red blue / green yellow, and the horizontal flip
    // then gives blue red / yellow green.
    struct Case {
        const char* what;
        uint32_t flags;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"as it is", 0, kRed, kGreen, kBlue, kYellow},
        {"horizontal", h, kGreen, kRed, kYellow, kBlue},
        {"vertical", v, kBlue, kYellow, kRed, kGreen},
        {"diagonal", d, kRed, kBlue, kGreen, kYellow},
        {"turned right", h | d, kBlue, kRed, kYellow, kGreen},
        {"turned left", v | d, kGreen, kYellow, kRed, kBlue},
        {"half a turn", h | v, kYellow, kBlue, kGreen, kRed},
        {"as it is, under a keyed tile", 0, kRed, kWhite, kBlue, kWhite},
    };
    std::ostringstream csv;
    for (const Case& c : cases) {
        // Unsigned arithmetic keeps the flagged GID positive in the file: a horizontal flip of
        // tile 1 is written as 2147483649.
        csv << (&c == cases ? "" : ",") << (1u | c.flags);
    }
    writeFlipMap(scratchFolder(), csv.str());
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::create("flips.tmx");
    ASSERT_NE(map, nullptr);
    map->setPosition(0, 100);
    scene->addChild(map);
    Image frame = drawFrame(scene);
    for (int column = 0; column < 8; ++column) {
        const Case& c = cases[column];
        SCOPED_TRACE(c.what);
        // Offsets 7 and 22 fall near the middle of a tile's two 15-pixel halves. The map stands at
        // y 100, which makes the rows 107 and 122.
        const int left = 30 * column + 7, right = 30 * column + 22, top = 122, bottom = 107;
        EXPECT_EQ(hex(pixelAt(frame, left, top)), hex(c.topLeft));
        EXPECT_EQ(hex(pixelAt(frame, right, top)), hex(c.topRight));
        EXPECT_EQ(hex(pixelAt(frame, left, bottom)), hex(c.bottomLeft));
        EXPECT_EQ(hex(pixelAt(frame, right, bottom)), hex(c.bottomRight));
    }
}

TEST_F(TileMapDrawTest, OnlyTheTilesInsideTheViewAreDrawn) {
    writeMap(scratchFolder(), 100, 100);  // 3000 pixels square, the window 320 × 240
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    // The window now covers map x 1000 to 1320 and y 1500 to 1740. That touches columns 33 to 43
    // and rows 50 to 57, so 11 × 8 = 88 quads are needed; the upper bound leaves room for one more
    // column and two more rows.
    map->setPosition(-1000, -1500);
    scene->addChild(map);
    drawFrame(scene);
    unsigned quads = Director::getInstance()->getRenderer()->getQuadCount();
    EXPECT_LE(quads, 12u * 10u);  // the columns and rows that touch the window, and no more
    EXPECT_GE(quads, 11u * 8u);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
}

}  // namespace
