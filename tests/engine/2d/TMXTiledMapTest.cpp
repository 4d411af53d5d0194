/*
 * Loads TMXTiledMap from files on disk and from data in memory. SetUp writes a small map, its
 * external tile set and a dummy picture into a resource folder, and some tests add files of their
 * own. create reads a path below that folder, while createWithInfo takes a filled TMXMapInfo; both
 * give a node whose children are the tile layers, or nullptr and a log line. Object groups are not
 * children and are reached by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/2d/TMXTiledMap.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A 4 × 4 map with an external tile set in a resource folder of its own.
class TMXTiledMapTest : public EngineTest {
protected:
    // gtest builds a new fixture for each test and this writes the files again, so a test may
    // overwrite or delete them.
    void SetUp() override {
        EngineTest::SetUp();
        const fs::path& root = resources.path();
        fs::create_directories(root / "maps");
        fs::create_directories(root / "res");
        // Not a real picture: tiles.tsx states the size itself, so the map loads as long as this
        // file exists. The stream is a temporary and is closed at the end of the statement, which
        // puts the text on disk before any map is loaded.
        std::ofstream(root / "res" / "tiles.png") << "picture";
        std::ofstream(root / "maps" / "tiles.tsx") << R"(<?xml version="1.0"?>
<tileset name="terrain" tilewidth="30" tileheight="30" tilecount="20" columns="5">
 <image source="../res/tiles.png" width="150" height="120"/>
</tileset>)";
        // The object "play" has y twice, 30 as an attribute and 60 as a property, so a test can
        // see which one wins.
        std::ofstream(root / "maps" / "small.tmx") << R"(<?xml version="1.0"?>
<map orientation="orthogonal" width="4" height="4" tilewidth="30" tileheight="30">
 <properties><property name="stage" type="int" value="3"/></properties>
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer name="ground" width="4" height="4"><data encoding="csv">
1,1,1,1,
1,5,3,1,
1,6,4,1,
1,1,1,1</data></layer>
 <layer name="tree" width="4" height="4"><data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9</data></layer>
 <objectgroup name="objs">
  <object name="play" x="30" y="30"><properties>
   <property name="x" type="int" value="30"/><property name="y" type="int" value="60"/></properties></object>
  <object name="enemy" x="60" y="60"><properties><property name="type" type="int" value="2"/></properties></object>
 </objectgroup>
</map>)";
    }

    ResourceFolder resources;
};

TEST_F(TMXTiledMapTest, LayersAreChildrenInFileOrderAndTilesCanBeCleared) {
    TMXTiledMap* map = TMXTiledMap::create("maps/small.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 4));
    EXPECT_EQ(map->getContentSize(), Size(120, 120));
    EXPECT_EQ(map->getProperty("stage").asInt(), 3);
    ASSERT_EQ(map->getChildrenCount(), 2u);
    EXPECT_EQ(map->getChildren().at(0), map->getLayer("ground"));
    EXPECT_EQ(map->getChildren().at(1), map->getLayer("tree"));
    EXPECT_EQ(map->getLayer("canopy"), nullptr);

    TMXLayer* ground = map->getLayer("ground");
    // Column first, then row, from the top: row 1 is 1,5,3,1, so column 2 holds 3.
    EXPECT_EQ(ground->getTileGIDAt(2, 1), 3u);
    // Here the GID comes first, then column and row; GID 0 empties the tile.
    ground->setTileGID(0, 2, 1);
    EXPECT_EQ(ground->getTileGIDAt(Vec2(2, 1)), 0u);
    EXPECT_EQ(ground->getTileGIDAt(-1, 0), 0u);  // outside reads as empty
    EXPECT_EQ(ground->getTileGIDAt(4, 0), 0u);
    ground->setTileGID(7, 9, 9);  // outside is ignored
    ASSERT_NE(ground->getTilesetForGID(6), nullptr);
    EXPECT_EQ(ground->getTilesetForGID(6)->imageSource, "res/tiles.png");
}

TEST_F(TMXTiledMapTest, ALayerKeepsWorkingAfterLeavingItsMap) {
    TMXTiledMap* map = TMXTiledMap::create("maps/small.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* tree = map->getLayer("tree");
    // Leaving the map drops the parent's reference, so the test holds one of its own until the
    // scene has taken the layer. Without it the layer could be destroyed in between.
    tree->retain();
    tree->removeFromParent();
    EXPECT_EQ(map->getChildrenCount(), 1u);
    scene->addChild(tree);
    tree->release();
    EXPECT_EQ(tree->getTileGIDAt(3, 3), 9u);
    // The tile set is still found although the map is no longer the layer's parent.
    EXPECT_EQ(tree->getTilesetForGID(9)->firstGid, 1u);
}

TEST_F(TMXTiledMapTest, ObjectGroupsHandOutTypedPropertyMaps) {
    TMXTiledMap* map = TMXTiledMap::create("maps/small.tmx");
    ASSERT_NE(map, nullptr);
    TMXObjectGroup* objs = map->getObjectGroup("objs");
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs->getObjects().size(), 2u);
    const ValueMap& play = objs->getObject("play");
    EXPECT_EQ(play.at("x"), Value(30));
    // The attribute would have come out as 120 - 30 = 90, so 60 shows that the property replaced
    // it.
    EXPECT_EQ(play.at("y"), Value(60));
    EXPECT_EQ(objs->getObject("enemy").at("type"), Value(2));
    // An unknown object gives an empty map, but an unknown group gives nullptr, so a group has to
    // be checked before it is used.
    EXPECT_TRUE(objs->getObject("nobody").empty());
    EXPECT_EQ(map->getObjectGroup("none"), nullptr);
}

TEST_F(TMXTiledMapTest, AMapCanBeBuiltFromContentsInMemory) {
    TMXMapInfo info;
    info.resourceName = "blank";
    info.width = 3;
    info.height = 2;
    info.tileSize = Size(30, 30);
    TMXLayerInfo ground;
    ground.name = "ground";
    ground.width = 3;
    ground.height = 2;
    // Row after row, 3 × 2 = 6 values. GID 4 has index 4 = 1 × 3 + 1, which is column 1, row 1.
    ground.gids = {0, 0, 0, 0, 4, 0};
    info.layers.push_back(ground);
    info.objectGroups.push_back(TMXObjectGroupInfo{"objs", Vec2(), {}, {}});

    TMXTiledMap* map = TMXTiledMap::createWithInfo(info);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), Size(90, 60));
    ASSERT_NE(map->getLayer("ground"), nullptr);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(1, 1), 4u);
    ASSERT_NE(map->getObjectGroup("objs"), nullptr);
    EXPECT_TRUE(map->getObjectGroup("objs")->getObjects().empty());

    // The same info now names a picture that does not exist. The message calls the map by its
    // resourceName, since it came from no file.
    info.tilesets.push_back(TMXTilesetInfo{});
    info.tilesets.back().imageSource = "res/absent.png";
    LogCapture capture;
    EXPECT_EQ(TMXTiledMap::createWithInfo(info), nullptr);
    EXPECT_TRUE(capture.contains("cannot load blank: its tile-set picture res/absent.png"));
}

// The tile set as older editors wrote it: no columns, no count, no picture size. Its tiles are
// cut from the picture's real width, and a GID beyond the picture's tiles is refused.
TEST_F(TMXTiledMapTest, ATileSetWithoutItsSizeIsCutFromItsPicture) {
    engine::Image picture;
    // RGBA takes four bytes a pixel, hence 150 × 120 × 4. The fixture's dummy file would not do
    // here, because the tiles are counted from the picture: 150 / 30 = 5 columns and 120 / 30 = 4
    // rows.
    ASSERT_TRUE(picture.initWithRGBA(150, 120, std::vector<uint8_t>(150 * 120 * 4, 255), false));
    ASSERT_TRUE(picture.saveToPNG(resources.path("res/old.png")));
    // Writes over the same file each time, so the next create reads the new tiles.
    auto write = [&](const std::string& csv) {
        resources.write("maps/old.tmx", R"(<map orientation="orthogonal" width="2" height="1"
     tilewidth="30" tileheight="30">
 <tileset firstgid="1" name="old" tilewidth="30" tileheight="30"><image source="../res/old.png"/></tileset>
 <layer name="ground" width="2" height="1"><data encoding="csv">)" +
                                            csv + "</data></layer>\n</map>");
    };
    write("7,20");
    TMXTiledMap* map = TMXTiledMap::create("maps/old.tmx");
    ASSERT_NE(map, nullptr);
    const TMXTilesetInfo* set = map->getLayer("ground")->getTilesetForGID(7);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->columns, 5);
    EXPECT_EQ(set->tileCount, 20);
    EXPECT_EQ(set->getRectForGID(7), Rect(30, 30, 30, 30));  // second tile of the second row

    // One past the last of the 20 tiles, in the second column.
    write("7,21");
    LogCapture capture;
    EXPECT_EQ(TMXTiledMap::create("maps/old.tmx"), nullptr);
    EXPECT_TRUE(
        capture.contains("cannot load maps/old.tmx: layer \"ground\" has at tile (1, 0) "
                         "GID 21, past the end of tile set \"old\" (GIDs 1 to 20)"))
        << capture.text();

    // The map file still holds GID 21, yet the message is about the picture: without its size
    // there is no tile count to check a GID against.
    fs::remove(resources.path() / "res" / "old.png");
    EXPECT_EQ(TMXTiledMap::create("maps/old.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("needs its picture res/old.png, which cannot be read"));
}

TEST_F(TMXTiledMapTest, FlipBitsStayWithTheTileWhileItsGidReadsPlain) {
    resources.write("maps/flips.tmx", R"(<map orientation="orthogonal" width="2" height="1"
     tilewidth="30" tileheight="30">
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer name="ground" width="2" height="1"><data encoding="csv">3221225477,536870918</data></layer>
</map>)");
    // 3221225477 is 0xC0000005, tile 5 with the horizontal bit 0x80000000 and the vertical bit
    // 0x40000000. 536870918 is 0x20000006, tile 6 with the diagonal bit.
    TMXTiledMap* map = TMXTiledMap::create("maps/flips.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->getLayer("ground");
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 5u);
    EXPECT_EQ(ground->getTileFlagsAt(0, 0),
              TMXMapInfo::kFlippedHorizontally | TMXMapInfo::kFlippedVertically);
    EXPECT_EQ(ground->getTileGIDAt(1, 0), 6u);
    EXPECT_EQ(ground->getTileFlagsAt(1, 0), TMXMapInfo::kFlippedDiagonally);
    ground->setTileGID(0, 0, 0);
    EXPECT_EQ(ground->getTileFlagsAt(0, 0), 0u);  // an emptied tile keeps no flips
    // setTileGID takes flip bits joined to the GID, just as the file stores them.
    ground->setTileGID(4 | TMXMapInfo::kFlippedVertically, 0, 0);
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 4u);
    EXPECT_EQ(ground->getTileFlagsAt(0, 0), TMXMapInfo::kFlippedVertically);
}

TEST_F(TMXTiledMapTest, LayersOutOfGroupsTakeTheGroupsOffsetsAndOpacity) {
    resources.write("maps/groups.tmx", R"(<map orientation="orthogonal" width="2" height="1"
     tilewidth="30" tileheight="30">
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer name="ground" width="2" height="1"><data encoding="csv">1,1</data></layer>
 <group name="decor" offsetx="6" offsety="8" opacity="0.5">
  <layer name="tree" width="2" height="1" offsetx="1" opacity="0.5"><data encoding="csv">9,0</data></layer>
  <objectgroup name="objs"><object name="play" x="0" y="30"/></objectgroup>
 </group>
</map>)");
    TMXTiledMap* map = TMXTiledMap::create("maps/groups.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getChildrenCount(), 2u);
    TMXLayer* tree = map->getLayer("tree");
    ASSERT_EQ(map->getChildren().at(1), tree);
    // Group and layer add up to (6 + 1, 8 + 0) = (7, 8), and y changes sign because nodes count
    // upwards.
    EXPECT_EQ(tree->getPosition(), Vec2(7, -8));  // the editor's offsets point down
    // 0.5 × 0.5 × 255 = 63.75, rounded to 64; cutting off the fraction would give 63.
    EXPECT_EQ(tree->getOpacity(), 64);
    ASSERT_NE(map->getObjectGroup("objs"), nullptr);
    // Unlike a layer's position, this offset keeps the file's direction, y down.
    EXPECT_EQ(map->getObjectGroup("objs")->getPositionOffset(), Vec2(6, 8));
}

TEST_F(TMXTiledMapTest, AMissingFileOrPictureGivesALogLineAndNothing) {
    fs::remove(resources.path() / "res" / "tiles.png");
    LogCapture capture;
    // tiles.tsx gives the picture's size, but a picture that is absent stops the load all the
    // same.
    EXPECT_EQ(TMXTiledMap::create("maps/small.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("res/tiles.png is missing"));
    EXPECT_EQ(TMXTiledMap::create("maps/none.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("cannot read maps/none.tmx"));
}

}  // namespace
