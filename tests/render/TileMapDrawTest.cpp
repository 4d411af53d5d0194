/*
 * Runs a tile map along the whole path from disk to screen. writeMap saves a tile picture and a
 * TMX map over it, each test loads that map into a scene, and drawFrame renders it. One test then
 * reads pixels back from the frame, and the other reads the renderer's counters, which describe
 * the frame just drawn.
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
            // GIDs run row by row with a comma after each but the last, so a 2 × 2 map gives
            // 1,1,2,2.
            data << (r % 2 == 0 ? 1 : 2) << (r == rows - 1 && c == columns - 1 ? "" : ",");
        }
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // test loads it.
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
        // The cache is shared between tests and both name their picture tiles.png, so it is
        // emptied before the base fixture goes down.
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
    EXPECT_EQ(hex(pixelAt(frame, 15, 15)), hex(kBlue));
    EXPECT_EQ(hex(pixelAt(frame, 100, 45)), hex(kRed));
    EXPECT_EQ(hex(pixelAt(frame, 130, 15)), hex(kBlack));  // beyond the map

    // Column 1 of file row 3 covers x 30 to 60 and y 0 to 30, so GID 0 there must blank pixel (45,
    // 15) and leave its left neighbour blue.
    map->getLayer("ground")->setTileGID(0, 1, 3);
    frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 45, 15)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 15, 15)), hex(kBlue));
}

TEST_F(TileMapDrawTest, OnlyTheTilesInsideTheViewAreDrawn) {
    writeMap(scratchFolder(), 100, 100);  // 3000 pixels square, the window 320 × 240
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    map->setPosition(-1000, -1500);
    scene->addChild(map);
    drawFrame(scene);
    unsigned quads = Director::getInstance()->getRenderer()->getQuadCount();
    EXPECT_LE(quads, 12u * 10u);  // the columns and rows that touch the window, and no more
    // The window shows map x 1000 to 1320, columns 33 to 43, and y 1500 to 1740, eight whole rows,
    // so fewer than 11 × 8 = 88 quads would leave a gap.
    EXPECT_GE(quads, 11u * 8u);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
}

}  // namespace
