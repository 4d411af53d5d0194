/*
 * Checks that TMXMapInfo::parse turns the text of a TMX document into plain map data, or gives
 * nullptr and a log line when it refuses the document. Most tests build their text with
 * mapWithData, which wraps one layer's data and optional extra elements in a fixed 4 × 3 map, and
 * then read the resulting layers, tile sets and object groups directly. The path passed beside the
 * text resolves relative picture paths and names the map in log lines. A LogCapture has to be
 * alive before parse runs, because the tests read the logged text from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/TMXMapInfo.h"
#include "engine/base/Log.h"

using engine::TMXMapInfo;

namespace {

// Builds the documents too long to write out, such as 100000 nested group tags or 10001 objects. A
// count of zero or less skips the loop and gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// A 4 × 3 map around one layer's data; the same GIDs in every encoding, some with flip bits.
std::string mapWithData(const std::string& dataElement, const std::string& extra = "") {
    // The data element fills "ground", which is therefore layers[0]; "tree" is layers[1] and
    // "objs" is objectGroups[0]. The extra text lands just before the closing map tag, so what it
    // adds starts at layers[2] and objectGroups[1]. Tests index by these places, so a layer or
    // group added here shifts them. With firstgid 1 and tilecount 20 the valid GIDs are 1 to 20,
    // and the map measures 4 × 30 by 3 × 30, or 120 × 90, pixels.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3"
     tilewidth="30" tileheight="30" infinite="0">
 <properties><property name="theme" value="desert"/></properties>
 <tileset firstgid="1" name="terrain" tilewidth="30" tileheight="30" spacing="2" margin="1"
          tilecount="20" columns="5">
  <image source="../res/tiles.png" width="161" height="129"/>
 </tileset>
 <layer id="1" name="ground" width="4" height="3">
  )" + dataElement +
           R"(
 </layer>
 <layer id="2" name="tree" width="4" height="3"><data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,9</data></layer>
 <objectgroup id="3" name="objs">
  <object id="1" name="play" x="30" y="60" width="0" height="0">
   <properties><property name="x" type="int" value="30"/><property name="y" type="int" value="30"/></properties>
  </object>
  <object id="2" name="e" type="ignored" x="60" y="0">
   <properties>
    <property name="type" type="int" value="3"/>
    <property name="speed" type="float" value="1.5"/>
    <property name="boss" type="bool" value="true"/>
    <property name="label" value="tank &amp; co"/>
   </properties>
  </object>
 </objectgroup>
)" + extra +
           "</map>";
}

// GID 3 flipped horizontally and GID 11 flipped vertically among plain ones.
const std::vector<uint32_t> kGids = {1, 2, 0, 5, 0x80000003, 6, 7, 0, 20, 0x4000000B, 12, 13};

// Each case spells the twelve values of kGids its own way and must come back equal to them, so a
// change to kGids means encoding all five again. In decimal the flipped tiles are 2147483651,
// which is 0x80000000 + 3, and 1073741835, which is 0x40000000 + 11. In the XML form a tile
// element without a gid stands for 0. The zlib case also has line breaks and spaces around its
// base64 text, which must not upset the decoding.
TEST(TMXMapInfoTest, EveryEncodingGivesTheSameGidsWithTheirFlipBits) {
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"csv",
         "<data encoding=\"csv\">\n1,2,0,5,\n2147483651,6,7,0,\n20,1073741835,12,13\n</data>"},
        {"base64",
         "<data "
         "encoding=\"base64\">AQAAAAIAAAAAAAAABQAAAAMAAIAGAAAABwAAAAAAAAAUAAAACwAAQAwAAAANAAAA</"
         "data>"},
        {"zlib",
         "<data encoding=\"base64\" compression=\"zlib\">\n   "
         "eNpjZGBgYGKAAFYgZmZgaGAD0uxQMREg5mZgcOAB0rxADAAWNAER\n  </data>"},
        {"gzip",
         "<data encoding=\"base64\" "
         "compression=\"gzip\">"
         "H4sIAAAAAAACA2NkYGBgYoAAViBmZmBoYAPS7FAxESDmZmBw4AHSvEAMACX3Qx4wAAAA</data>"},
        {"xml",
         "<data><tile gid=\"1\"/><tile gid=\"2\"/><tile/><tile gid=\"5\"/><tile "
         "gid=\"2147483651\"/><tile gid=\"6\"/><tile gid=\"7\"/><tile/><tile gid=\"20\"/><tile "
         "gid=\"1073741835\"/><tile gid=\"12\"/><tile gid=\"13\"/></data>"},
    };
    for (const Case& c : cases) {
        // Names the encoding in the message of a check that fails in this round.
        SCOPED_TRACE(c.name);
        auto map = TMXMapInfo::parse(mapWithData(c.data), "maps/level1.tmx");
        // A failed ASSERT returns from the test, so a null map is not dereferenced below, but the
        // encodings after it are not tried either.
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->layers.size(), 2u);
        EXPECT_EQ(map->layers[0].name, "ground");
        EXPECT_EQ(map->layers[0].gids, kGids);
    }
}

// An object comes out as one ValueMap that merges its attributes with its custom properties, and a
// property keeps the type the file declares: int, float, bool, or string when none is given.
// Vector sizes are asserted before anything is indexed, since an index past the end is undefined
// behaviour.
TEST(TMXMapInfoTest, ReadsTheMapTileSetsAndTypedObjectProperties) {
    auto map =
        TMXMapInfo::parse(mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>"),
                          "maps/level1.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->tileSize, engine::Size(30, 30));
    EXPECT_EQ(map->properties.at("theme").asString(), "desert");

    ASSERT_EQ(map->tilesets.size(), 1u);
    const engine::TMXTilesetInfo& set = map->tilesets[0];
    EXPECT_EQ(set.imageSource, "res/tiles.png");  // relative to the map's folder
    // GID 7 is the second tile of the second row: margin 1, spacing 2.
    EXPECT_EQ(set.getRectForGID(7), engine::Rect(33, 33, 30, 30));

    ASSERT_EQ(map->objectGroups.size(), 1u);
    const engine::ValueVector& objects = map->objectGroups[0].objects;
    ASSERT_EQ(objects.size(), 2u);
    const engine::ValueMap& play = objects[0].asValueMap();
    EXPECT_EQ(play.at("name").asString(), "play");
    // The attribute x and the property x are both 30, so the number could not show which one was
    // kept. The type can, because the property is declared int.
    EXPECT_EQ(play.at("x").getType(), engine::Value::Type::INTEGER);  // its own property wins
    EXPECT_EQ(play.at("y").asInt(), 30);
    const engine::ValueMap& enemy = objects[1].asValueMap();
    // The object also has the attribute type="ignored"; the int property of the same name takes
    // its place.
    EXPECT_EQ(enemy.at("type"), engine::Value(3));
    EXPECT_EQ(enemy.at("speed").asFloat(), 1.5f);
    EXPECT_EQ(enemy.at("boss"), engine::Value(true));
    EXPECT_EQ(enemy.at("label").asString(), "tank & co");
    EXPECT_FLOAT_EQ(enemy.at("y").asFloat(), 90.0f);  // flipped: 3 rows of 30, y = 0 at the top
}

// Objects as the editor writes them: tile objects stand on their bottom-left corner and may be
// flipped and turned; shapes carry points relative to the object, in y-down pixels.
TEST(TMXMapInfoTest, TileObjectsAndShapesKeepWhatTheEditorGaveThem) {
    // The crate's gid 2684354566 is 0xA0000006: 0x80000000 for the horizontal flip, 0x20000000 for
    // the diagonal one, and tile 6. The bits must come out as three separate flags, leaving the
    // plain GID.
    auto map =
        TMXMapInfo::parse(mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
                                      R"(<objectgroup id="4" name="things">
  <object id="5" name="crate" gid="2684354566" x="60" y="90" width="30" height="30" rotation="90"/>
  <object id="6" name="bush" gid="9" x="0" y="60"/>
  <object id="7" name="fence" x="30" y="30" rotation="45"><polygon points="0,0 30,0 30,15"/></object>
  <object id="8" name="road" x="0" y="90"><polyline points="0,0 60,-30"/></object>
 </objectgroup>
)"),
                          "maps/level1.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->objectGroups.size(), 2u);
    const engine::ValueVector& objects = map->objectGroups[1].objects;
    ASSERT_EQ(objects.size(), 4u);

    const engine::ValueMap& crate = objects[0].asValueMap();
    EXPECT_EQ(crate.at("gid"), engine::Value(6));
    EXPECT_EQ(crate.at("flippedHorizontally"), engine::Value(true));
    EXPECT_EQ(crate.at("flippedVertically"), engine::Value(false));
    EXPECT_EQ(crate.at("flippedDiagonally"), engine::Value(true));
    EXPECT_DOUBLE_EQ(crate.at("rotation").asDouble(), 90.0);
    EXPECT_DOUBLE_EQ(crate.at("x").asDouble(), 60.0);
    // The map is 90 high, so y = 90 becomes 90 - 90 = 0. The crate's height of 30 is not taken off
    // as well, because a tile object's y already names its bottom edge.
    EXPECT_DOUBLE_EQ(crate.at("y").asDouble(), 0.0);  // its bottom edge lies on the map's

    const engine::ValueMap& bush = objects[1].asValueMap();
    // The same rule gives 90 - 60 = 30.
    EXPECT_DOUBLE_EQ(bush.at("y").asDouble(), 30.0);
    EXPECT_DOUBLE_EQ(bush.at("width").asDouble(), 30.0);  // a tile's size when it gives none
    EXPECT_DOUBLE_EQ(bush.at("height").asDouble(), 30.0);
    EXPECT_EQ(bush.at("flippedHorizontally"), engine::Value(false));

    const engine::ValueMap& fence = objects[2].asValueMap();
    EXPECT_EQ(fence.count("gid"), 0u);
    // The fence gives no height, so only its y counts: 90 - 30 = 60.
    EXPECT_DOUBLE_EQ(fence.at("y").asDouble(), 60.0);
    EXPECT_DOUBLE_EQ(fence.at("rotation").asDouble(), 45.0);
    const engine::ValueVector& points = fence.at("points").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    // Points are relative to the object, so only the sign of y changes and the map's height plays
    // no part: (30, 15) becomes (30, -15).
    EXPECT_DOUBLE_EQ(points[1].asValueMap().at("x").asDouble(), 30.0);
    EXPECT_DOUBLE_EQ(points[2].asValueMap().at("y").asDouble(), -15.0);  // y up

    // An open line has a key of its own, "polylinePoints", which tells it from a closed polygon
    // under "points".
    const engine::ValueVector& line = objects[3].asValueMap().at("polylinePoints").asValueVector();
    ASSERT_EQ(line.size(), 2u);
    // The second point is (60, -30) in the file, above the start when y points down, so it comes
    // out as +30.
    EXPECT_DOUBLE_EQ(line[1].asValueMap().at("y").asDouble(), 30.0);
}

// Groups are taken apart: what they hold comes out in drawing order, their offsets added to
// their members', their opacities multiplied and a hidden group hiding all of it.
TEST(TMXMapInfoTest, GroupsAreFlattenedInDrawingOrder) {
    // Twelve empty tiles, the exact number a 4 × 3 layer needs to be accepted.
    const char* layer = R"(<data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>)";
    std::string groups =
        std::string(R"(<group id="5" name="decor" offsetx="10" offsety="4" opacity="0.5">
  <layer id="6" name="bushes" width="4" height="3" offsetx="2" offsety="1" opacity="0.5">)") +
        layer + R"(</layer>
  <imagelayer id="7" name="sky"><image source="sky.png" width="64" height="64"/></imagelayer>
  <group id="8" name="inner" visible="0" offsety="2">
   <objectgroup id="9" name="marks" offsetx="1"/>
   <layer id="10" name="hidden" width="4" height="3">)" +
        layer + R"(</layer>
  </group>
 </group>
 <layer id="11" name="top" width="4" height="3">)" +
        layer + "</layer>\n";
    engine::LogCapture log;
    auto map = TMXMapInfo::parse(
        mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>", groups),
        "maps/level1.tmx");
    ASSERT_NE(map, nullptr);
    std::vector<std::string> names;
    for (const engine::TMXLayerInfo& each : map->layers) {
        names.push_back(each.name);
    }
    // The layers of "decor" and of its inner group sit between the map's first two and "top", just
    // as they stand in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "tree", "bushes", "hidden", "top"}));
    const engine::TMXLayerInfo& bushes = map->layers[2];
    // Group and layer add up to x = 10 + 2 = 12 and y = 4 + 1 = 5, and the opacity is 0.5 × 0.5 =
    // 0.25.
    EXPECT_EQ(bushes.offset, engine::Vec2(12, 5));
    EXPECT_FLOAT_EQ(bushes.opacity, 0.25f);
    EXPECT_TRUE(bushes.visible);
    const engine::TMXLayerInfo& hidden = map->layers[3];
    // Both groups count: x = 10 + 0 and y = 4 + 2 = 6. The opacity is that of "decor" alone, since
    // neither "inner" nor the layer sets one. The layer itself is not marked hidden; visible="0"
    // on "inner" makes it so.
    EXPECT_EQ(hidden.offset, engine::Vec2(10, 6));
    EXPECT_FLOAT_EQ(hidden.opacity, 0.5f);
    EXPECT_FALSE(hidden.visible);
    // This layer follows the closing tag of "decor", so nothing of that group may carry over to
    // it.
    EXPECT_EQ(map->layers[4].offset, engine::Vec2(0, 0));
    ASSERT_EQ(map->objectGroups.size(), 2u);
    EXPECT_EQ(map->objectGroups[1].name, "marks");
    // Object groups add offsets as layers do, here 10 + 0 + 1 = 11 and 4 + 2 + 0 = 6, but are kept
    // in a list of their own.
    EXPECT_EQ(map->objectGroups[1].offset, engine::Vec2(11, 6));
    // An image layer is the one thing left out, and it says so.
    EXPECT_TRUE(log.contains("maps/level1.tmx: image layer \"sky\" is left out")) << log.text();
}

// A damaged or hostile file may nest groups far deeper than any editor would: reading them
// takes no stack per level, and what they hold still comes out with every offset added.
TEST(TMXMapInfoTest, GroupsNestedAHundredThousandDeepAreReadWithoutRunningOutOfStack) {
    // A reader that called itself for each group would need 100000 nested calls. Opening and
    // closing tags match in number, so the document is well formed and has to be read, not
    // refused.
    constexpr int kDepth = 100000;
    const std::string groups = repeated("<group offsetx=\"1\">", kDepth) +
                               R"(<layer name="deep" width="4" height="3"><data encoding="csv">)"
                               "0,0,0,0,0,0,0,0,0,0,0,0</data></layer>" +
                               repeated("</group>", kDepth);
    auto map = TMXMapInfo::parse(
        mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>", groups),
        "maps/deep.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->layers.size(), 3u);
    EXPECT_EQ(map->layers[2].name, "deep");
    // Each group adds 1 to x. Even a float holds whole numbers exactly up to 2^24 = 16777216, so a
    // running sum of 100000 ones has no rounding error and can be compared for equality.
    EXPECT_EQ(map->layers[2].offset, engine::Vec2(kDepth, 0));
}

// What a tile set leaves to its picture stays open until the picture is read; the colour key
// is kept for drawing.
TEST(TMXMapInfoTest, ATileSetWithoutColumnsOrPictureSizeWaitsForItsPicture) {
    // Without columns, tilecount or a picture size nobody can tell where the tile set ends. GID 40
    // is in the layer so that it can be found too high once the size is known.
    auto map = TMXMapInfo::parse(R"(<map version="1.0" orientation="orthogonal" width="2" height="1"
     tilewidth="30" tileheight="30">
 <tileset firstgid="1" name="old" tilewidth="30" tileheight="30">
  <image source="tiles.png" trans="ff00ff"/>
 </tileset>
 <layer name="ground" width="2" height="1"><data encoding="csv">7,40</data></layer>
</map>)",
                                 "maps/old.tmx");
    ASSERT_NE(map, nullptr);
    // A reference, not a copy: setImageSize has to change the tile set inside the map, because
    // findBadGid looks at it there.
    engine::TMXTilesetInfo& set = map->tilesets[0];
    // In both fields 0 stands for not known yet.
    EXPECT_EQ(set.columns, 0);
    EXPECT_EQ(set.tileCount, 0);
    // The colour is dereferenced next, so a missing one has to end the test here. The key ff00ff
    // reads as red 255, green 0, blue 255.
    ASSERT_TRUE(set.transparentColor);
    EXPECT_EQ(*set.transparentColor, engine::Color3B(255, 0, 255));
    // An empty text means that no bad GID was found; while the tile count is unknown, 40 cannot be
    // called too high.
    EXPECT_EQ(map->findBadGid(), "");

    // With no margin or spacing, 150 / 30 gives 5 columns and 120 / 30 gives 4 rows, so 20 tiles.
    set.setImageSize(engine::Size(150, 120));
    EXPECT_EQ(set.columns, 5);
    EXPECT_EQ(set.tileCount, 20);
    EXPECT_EQ(set.getRectForGID(7), engine::Rect(30, 30, 30, 30));
    // Now 40 is past 20, and as the second value of the only row it is reported at column 1, row
    // 0.
    EXPECT_EQ(map->findBadGid(),
              "layer \"ground\" has at tile (1, 0) GID 40, past the end of tile set \"old\" (GIDs "
              "1 to 20)");
}

// A refused document gives nullptr, not a partly filled map. Each case pairs a document with a
// piece of the message it must log, so it passes only when refused for the expected reason;
// rewording a message means changing it here too. Several cases sit right at a limit: 13 values
// for 12 tiles, GID 21 where 20 is the last, 10001 objects where 10000 are allowed.
TEST(TMXMapInfoTest, MalformedMapsGiveALogLineAndNothing) {
    // Tiles are named by column and row from 0. GID 21 as value 8 of a layer 4 wide is at 8 % 4 =
    // 0 and 8 / 4 = 2, so (0, 2). 2147483669 is 0x80000000 + 21 as value 11, so (3, 2), and is
    // reported without its flip bit. The gzip data without its trailer yields all 48 bytes, 12
    // tiles of 4, and is refused even so. The huge layer has 65536 × 65536 = 2^32 tiles, a product
    // that would wrap to 0 in 32 bits.
    struct Case {
        const char* name;
        std::string document;
        const char* logged;
    } cases[] = {
        {"truncated XML", mapWithData("<data encoding=\"csv\">1</data>").substr(0, 300),
         "well-formed"},
        {"short CSV", mapWithData("<data encoding=\"csv\">1,2,3</data>"), "holds 3 tiles"},
        {"long CSV", mapWithData("<data encoding=\"csv\">1,2,3,4,5,6,7,8,9,10,11,12,13</data>"),
         "longer"},
        {"short zlib",
         mapWithData(
             "<data encoding=\"base64\" "
             "compression=\"zlib\">eNpjZGBgYGKAAFYgZmZgaGAD0uxQMREg5mZgcOAB0gAR8AEE</data>"),
         "holds 11 tiles"},
        {"long zlib",
         mapWithData("<data encoding=\"base64\" "
                     "compression=\"zlib\">eNpjZGBgYGKAAFYgZmZgaGAD0uxQMREg5mZgcOAB0rxAzAjEABp8ARI="
                     "</data>"),
         "longer"},
        {"truncated zlib",
         mapWithData("<data encoding=\"base64\" "
                     "compression=\"zlib\">eNpjZGBgYGKAAFYgZmZgaGAD0uxQMREg5mZgcOAB0g==</data>"),
         "compressed tile data is truncated"},
        {"gzip without its trailer",
         mapWithData(
             "<data encoding=\"base64\" "
             "compression=\"gzip\">H4sIAAAAAAACA2NkYGBgYoAAViBmZmBoYAPS7FAxESDmZmBw4AHSvEAMAA=="
             "</data>"),
         "compressed tile data is truncated after 48 bytes"},
        {"gzip cut short",
         mapWithData("<data encoding=\"base64\" "
                     "compression=\"gzip\">H4sIAAAAAAACA2NkYGBgYoAAViBmZmBoYA==</data>"),
         "compressed tile data is truncated"},
        {"GID past its tile set",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,21,11,12,13</data>"),
         "layer \"ground\" has at tile (0, 2) GID 21, past the end of tile set \"terrain\" (GIDs 1 "
         "to 20)"},
        {"flipped GID past its tile set",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,2147483669</data>"),
         "at tile (3, 2) GID 21, past the end"},
        {"tile object past its tile set",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
                     "<objectgroup name=\"things\"><object name=\"crate\" gid=\"30\" x=\"0\" "
                     "y=\"30\"/></objectgroup>"),
         "object \"crate\" of group \"things\" has GID 30, past the end"},
        {"GID below every tile set",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><tileset firstgid="5" name="t" tilewidth="30" tileheight="30" tilecount="4" columns="2"><image source="t.png"/></tileset><layer name="g" width="1" height="1"><data encoding="csv">2</data></layer></map>)",
         "GID 2, which no tile set holds"},
        {"picture collection",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><tileset firstgid="1" name="props" tilewidth="30" tileheight="30" tilecount="1" columns="0"><tile id="0"><image width="30" height="30" source="crate.png"/></tile></tileset></map>)",
         "tile set \"props\" is a collection of pictures, which is not supported"},
        {"bad colour key",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><tileset firstgid="1" name="t" tilewidth="30" tileheight="30"><image source="t.png" trans="pink"/></tileset></map>)",
         "bad colour \"pink\" for trans"},
        {"bad polygon",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
                     "<objectgroup name=\"o\"><object x=\"0\" y=\"0\"><polygon points=\"0,0 "
                     "10\"/></object></objectgroup>"),
         "bad points for a polygon"},
        {"layer in a group, broken",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
                     "<group name=\"g\"><layer name=\"inner\" width=\"4\" height=\"3\"><data "
                     "encoding=\"csv\">1</data></layer></group>"),
         "holds 1 tiles for a layer of 12"},
        {"more objects than any map holds",
         mapWithData("<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
                     "<objectgroup name=\"objs\">" + repeated("<object x=\"0\" y=\"0\"/>", 10001) +
                         "</objectgroup>"),
         "object group \"objs\" holds more than 10000 objects"},
        {"unknown encoding", mapWithData("<data encoding=\"hex\">00</data>"),
         "unknown tile data encoding"},
        {"unknown compression",
         mapWithData("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"),
         "unknown compression"},
        {"bad base64", mapWithData("<data encoding=\"base64\">AQ!A</data>"), "base64"},
        {"bad CSV", mapWithData("<data encoding=\"csv\">1,2,x</data>"), "non-number"},
        {"bad int property",
         mapWithData(
             "<data encoding=\"csv\">1,2,0,5,3,6,7,0,20,11,12,13</data>",
             "<objectgroup name=\"o\"><object><properties><property name=\"type\" type=\"int\" "
             "value=\"three\"/></properties></object></objectgroup>"),
         "bad number"},
        {"isometric",
         R"(<map orientation="isometric" width="1" height="1" tilewidth="30" tileheight="30"/>)",
         "orthogonal"},
        {"infinite",
         R"(<map orientation="orthogonal" infinite="1" width="1" height="1" tilewidth="30" tileheight="30"/>)",
         "infinite"},
        {"no map", "<plist/>", "no <map>"},
        {"missing tile-set file",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><tileset firstgid="1" source="nowhere.tsx"/></map>)",
         "nowhere.tsx"},
        {"picture outside the resources",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><tileset firstgid="1" tilewidth="30" tileheight="30"><image source="../../etc/x.png"/></tileset></map>)",
         "leaves the resource folders"},
        {"huge layer",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="30" tileheight="30"><layer name="g" width="65536" height="65536"><data encoding="csv">0</data></layer></map>)",
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so that a line logged for an earlier case cannot satisfy this
        // one.
        engine::LogCapture capture;
        // EXPECT lets the remaining cases run after one has failed.
        EXPECT_EQ(TMXMapInfo::parse(c.document, "maps/level1.tmx"), nullptr);
        EXPECT_TRUE(capture.contains(c.logged)) << capture.text();
        // Every refusal names the file.
        EXPECT_TRUE(capture.contains("maps/level1.tmx")) << capture.text();
    }
}

}  // namespace
