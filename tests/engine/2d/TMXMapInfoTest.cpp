/*
 * Checks the parser that turns TMX map XML into layers, tile sets and object groups. Most
 * documents come from mapWithData, which wraps one layer's data in an otherwise sound map, so that
 * a test varies only the part it is about. The good cases compare tile ids, rectangles and
 * property types; the bad ones expect null and a log line. Map text is passed in directly, with
 * "maps/level1.tmx" as the path against which relative files are resolved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/TMXMapInfo.h"
#include "engine/base/Log.h"

using engine::TMXMapInfo;

namespace {

// A 4 × 3 map around one layer's data; the same GIDs in every encoding, some with flip bits.
std::string mapWithData(const std::string& dataElement, const std::string& extra = "") {
    // The extra text lands just before the closing map tag, as a sibling of the layers and object
    // groups. The first layer needs 4 × 3 = 12 tiles, which the short and long data cases play
    // against.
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

// Row by row, four to a row; 0 marks a cell with no tile. These are the ids left once the flip
// bits are gone.
const std::vector<uint32_t> kGids = {1, 2, 0, 5, 3, 6, 7, 0, 20, 11, 12, 13};

// Flip flags sit in the top bits of a GID and must be masked off. In the CSV, 2147483651 is 2^31 +
// 3 and gives 3, and 1073741835 is 2^30 + 11 and gives 11. The line breaks in the CSV and the
// blanks around the zlib text must not disturb the decoding, and a tile element without a gid
// counts as 0.
TEST(TMXMapInfoTest, EveryEncodingGivesTheSameGidsWithFlipBitsRemoved) {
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
         "<data><tile gid=\"1\"/><tile gid=\"2\"/><tile/><tile gid=\"5\"/><tile gid=\"3\"/>"
         "<tile gid=\"6\"/><tile gid=\"7\"/><tile/><tile gid=\"20\"/><tile gid=\"11\"/>"
         "<tile gid=\"12\"/><tile gid=\"13\"/></data>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = TMXMapInfo::parse(mapWithData(c.data), "maps/level1.tmx");
        ASSERT_NE(map, nullptr);
        // The second layer is the "tree" one that mapWithData adds itself, so the data under test
        // is at index 0.
        ASSERT_EQ(map->layers.size(), 2u);
        EXPECT_EQ(map->layers[0].name, "ground");
        EXPECT_EQ(map->layers[0].gids, kGids);
    }
}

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
    // "maps/" joined with "../res/tiles.png" folds to "res/tiles.png".
    EXPECT_EQ(set.imageSource, "res/tiles.png");  // relative to the map's folder
    // GID 7 is the second tile of the second row: margin 1, spacing 2.
    EXPECT_EQ(set.getRectForGID(7), engine::Rect(33, 33, 30, 30));

    ASSERT_EQ(map->objectGroups.size(), 1u);
    const engine::ValueVector& objects = map->objectGroups[0].objects;
    ASSERT_EQ(objects.size(), 2u);
    const engine::ValueMap& play = objects[0].asValueMap();
    EXPECT_EQ(play.at("name").asString(), "play");
    // The object's x attribute and its x property both say 30, so only the type can show which one
    // was kept.
    EXPECT_EQ(play.at("x").getType(), engine::Value::Type::INTEGER);  // its own property wins
    EXPECT_EQ(play.at("y").asInt(), 30);
    const engine::ValueMap& enemy = objects[1].asValueMap();
    // The same rule for the type attribute: the text "ignored" gives way to the int property 3.
    EXPECT_EQ(enemy.at("type"), engine::Value(3));
    EXPECT_EQ(enemy.at("speed").asFloat(), 1.5f);
    EXPECT_EQ(enemy.at("boss"), engine::Value(true));
    EXPECT_EQ(enemy.at("label").asString(), "tank & co");
    // TMX measures y downwards from the top, the engine upwards from the bottom, so the result is
    // 3 × 30 - 0 = 90.
    EXPECT_FLOAT_EQ(enemy.at("y").asFloat(), 90.0f);  // flipped: 3 rows of 30, y = 0 at the top
}

// A map is refused as a whole if any one part cannot be used. Layer data must decode to exactly 12
// tiles, neither 11 nor 13. A huge layer must be refused by its declared size: 65536 × 65536 is
// 2^32, which would wrap to 0 in 32 bits. The picture path "../../etc/x.png" climbs one folder
// above the resources when taken from "maps/".
TEST(TMXMapInfoTest, MalformedMapsGiveALogLineAndNothing) {
    struct Case {
        const char* name;
        std::string document;
        // A part of the expected message, specific enough to tell that the document failed for the
        // intended reason and not for another. The bad int property, for example, comes with
        // complete layer data.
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
        // Made anew for each document, so a message from an earlier case cannot count for this
        // one.
        engine::LogCapture capture;
        EXPECT_EQ(TMXMapInfo::parse(c.document, "maps/level1.tmx"), nullptr);
        EXPECT_TRUE(capture.contains(c.logged)) << capture.text();
    }
}

}  // namespace
