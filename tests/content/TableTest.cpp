/*
 * Checks the JSON configuration tables in two stages. One test holds every row of every table
 * against a schema of known members and encodings; the others look at single tables and check the
 * balance rules between their rows, such as upgrades that never get worse and prices that rise.
 * All of them load through Table and must assert ok() before touching a row, because the row
 * accessors assume a valid document. Some rules span files: level-mode tanks point into the tank
 * table, and blocks must agree with the tile kinds used for maps.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MapFile.h"
#include "ResourceFiles.h"

namespace {

// How a value must be written in the JSON. Flags are integers rather than JSON booleans, and pairs
// are strings.
enum class Encoding { Unsigned, Integer, Float, Flag, Text, Pair };

using Schema = std::map<std::string, Encoding>;

// A schema lists the members a row may have, not those it must have: the shape test demands only
// ID, so leaving out another member passes there.
const Schema kGame = {{"ID", Encoding::Unsigned},         {"reviveCD", Encoding::Float},
                      {"isReviveDid", Encoding::Flag},    {"reviveTime", Encoding::Float},
                      {"tankSpeed", Encoding::Integer},   {"bulletSpeed", Encoding::Integer},
                      {"timeModeSec", Encoding::Integer}, {"map_size", Encoding::Pair}};
const Schema kTank = {{"ID", Encoding::Unsigned},         {"name", Encoding::Text},
                      {"life", Encoding::Integer},        {"speedScale", Encoding::Float},
                      {"bulletType", Encoding::Integer},  {"bulletSpeedScale", Encoding::Float},
                      {"bulletPower", Encoding::Integer}, {"bulletRadius", Encoding::Integer},
                      {"attCD", Encoding::Float},         {"isGrind", Encoding::Flag},
                      {"needPower", Encoding::Integer},   {"outPower", Encoding::Integer},
                      {"score", Encoding::Integer},       {"dashCD", Encoding::Float},
                      {"dashTime", Encoding::Float},      {"dashScale", Encoding::Float},
                      {"skin", Encoding::Integer},        {"Lv", Encoding::Integer},
                      {"resName", Encoding::Text}};
const Schema kBlock = {{"ID", Encoding::Unsigned},    {"name", Encoding::Text},
                       {"isCollide", Encoding::Flag}, {"isDestroy", Encoding::Flag},
                       {"isGrind", Encoding::Flag},   {"size", Encoding::Pair},
                       {"res", Encoding::Text}};
const Schema kSkin = {{"ID", Encoding::Unsigned},
                      {"name", Encoding::Text},
                      {"skinResID", Encoding::Integer},
                      {"price", Encoding::Integer}};

// Two decimal integers joined by "&", as in 40&30.
bool isPair(const std::string& text) {
    // The cut is at the first "&", so "1&2&3" fails because its second half still contains one,
    // and "40&" fails for lack of digits.
    size_t amp = text.find('&');
    auto integer = [](const std::string& s) {
        // Skips a leading minus; the length test below then rejects a lone "-".
        size_t digits = (!s.empty() && s[0] == '-') ? 1 : 0;
        return s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos;
    };
    return amp != std::string::npos && integer(text.substr(0, amp)) &&
           integer(text.substr(amp + 1));
}

bool fits(const rapidjson::Value& v, Encoding e) {
    switch (e) {
        case Encoding::Unsigned:
            // Rejects negative numbers, which Integer would accept.
            return v.IsUint();
        case Encoding::Integer:
        case Encoding::Flag:
            return v.IsInt();
        case Encoding::Float:
            // Accepts whole numbers too, so both 1 and 1.5 fit.
            return v.IsNumber();
        case Encoding::Text:
            // The length counts bytes, not characters, so non-ASCII names reach the limit sooner.
            return v.IsString() && v.GetStringLength() <= 99;
        case Encoding::Pair:
            return v.IsString() && isPair(v.GetString());
    }
    return false;
}

// The rows of a table, each as a parsed object; fails the test when the document shape is off.
class Table {
public:
    explicit Table(const std::string& name) {
        _doc.Parse(content::readText(name).c_str());
        // The order matters: HasMember needs an object, and indexing a member that is absent is an
        // error in RapidJSON.
        _ok = !_doc.HasParseError() && _doc.IsObject() && _doc.HasMember("json") &&
              _doc["json"].IsArray();
    }
    bool ok() const { return _ok; }
    // Valid only when ok() is true, as are row() and size().
    rapidjson::Value::ConstArray rows() const { return _doc["json"].GetArray(); }
    // The reference points into the parsed document, so it must not outlive this Table.
    const rapidjson::Value& row(size_t i) const {
        return _doc["json"][static_cast<rapidjson::SizeType>(i)];
    }
    size_t size() const { return _doc["json"].Size(); }

private:
    rapidjson::Document _doc;
    bool _ok = false;
};

// GetDouble converts integers as well, which lets one helper compare both integer and fractional
// members.
double number(const rapidjson::Value& row, const char* key) {
    return row[key].GetDouble();
}

// Turns "40&30" into {40, 30}. The text must already be a valid pair, since std::stoi throws on a
// half without digits.
std::vector<int> pairOf(const rapidjson::Value& row, const char* key) {
    std::string text = row[key].GetString();
    size_t amp = text.find('&');
    return {std::stoi(text.substr(0, amp)), std::stoi(text.substr(amp + 1))};
}

}  // namespace

TEST(Tables, EveryTableHasTheDocumentShapeAndEncodingsTheGameReads) {
    // Both tank tables share one schema.
    const std::pair<const char*, const Schema*> tables[] = {{"datas/game.json", &kGame},
                                                            {"datas/tank.json", &kTank},
                                                            {"datas/levelTank.json", &kTank},
                                                            {"datas/block.json", &kBlock},
                                                            {"datas/skinShop.json", &kSkin}};
    for (const auto& [file, schema] : tables) {
        SCOPED_TRACE(file);
        Table table(file);
        // A failed ASSERT leaves the whole test, so the tables after this one go unchecked in that
        // run.
        ASSERT_TRUE(table.ok());
        ASSERT_GT(table.size(), 0u);
        for (const rapidjson::Value& row : table.rows()) {
            ASSERT_TRUE(row.IsObject());
            ASSERT_TRUE(row.HasMember("ID"));
            for (const auto& m : row.GetObject()) {
                auto known = schema->find(m.name.GetString());
                // A member the game does not know is almost always a misspelt one.
                ASSERT_NE(known, schema->end()) << "unknown member " << m.name.GetString();
                EXPECT_TRUE(fits(m.value, known->second)) << m.name.GetString();
            }
        }
    }
}

TEST(Tables, TheArenaRunsFiveMinutesOnAtMostNineChunks) {
    Table game("datas/game.json");
    ASSERT_TRUE(game.ok());
    const rapidjson::Value& row = game.row(0);
    EXPECT_EQ(row["timeModeSec"].GetInt(), 300);
    EXPECT_GT(row["tankSpeed"].GetInt(), 0);
    // Shots have to outrun the tanks that fire them.
    EXPECT_GT(row["bulletSpeed"].GetInt(), row["tankSpeed"].GetInt());
    std::vector<int> size = pairOf(row, "map_size");
    EXPECT_GE(size[0], 1);
    EXPECT_GE(size[1], 1);
    // The limit is on the product: 3 by 3 passes, while 5 by 2 makes 10 and fails.
    EXPECT_LE(size[0] * size[1], 9);
}

TEST(Tables, EveryUpgradeLevelIsWorthReaching) {
    Table tank("datas/tank.json");
    ASSERT_TRUE(tank.ok());
    ASSERT_GE(tank.size(), 15u);
    // Starts as false on the assumption that the first level does not grind, which is confirmed
    // after the loop.
    bool grinding = false;
    // Compares each row with the one before it. Levels count from 1, so row i is level i + 1.
    for (size_t i = 1; i < tank.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const rapidjson::Value &lower = tank.row(i - 1), &upper = tank.row(i);
        // Life is the one value that must rise at every step; the others may stay equal.
        EXPECT_GT(number(upper, "life"), number(lower, "life"));
        EXPECT_GE(number(upper, "speedScale"), number(lower, "speedScale"));
        EXPECT_GE(number(upper, "bulletPower"), number(lower, "bulletPower"));
        EXPECT_GE(number(upper, "bulletRadius"), number(lower, "bulletRadius"));
        // The comparison is reversed here because a shorter attack cooldown is the improvement.
        EXPECT_LE(number(upper, "attCD"), number(lower, "attCD"));
        EXPECT_GE(number(upper, "needPower"), number(lower, "needPower"));
        EXPECT_GE(number(upper, "outPower"), number(lower, "outPower"));
        // Grinding belongs to the upper levels: once a level grinds, every higher one does.
        bool grinds = upper["isGrind"].GetInt() != 0;
        // Fails only when the level below grinds and this one does not.
        EXPECT_TRUE(grinds || !grinding);
        grinding = grinds;
    }
    EXPECT_EQ(tank.row(0)["isGrind"].GetInt(), 0);
    EXPECT_NE(tank.row(tank.size() - 1)["isGrind"].GetInt(), 0);
    // Each step may keep the power equal, so this makes sure it grows somewhere along the table.
    EXPECT_GT(number(tank.row(tank.size() - 1), "bulletPower"), number(tank.row(0), "bulletPower"));
}

TEST(Tables, LevelModeTanksCostTheirHeartsOneByOne) {
    Table levelTank("datas/levelTank.json"), tank("datas/tank.json");
    ASSERT_TRUE(levelTank.ok() && tank.ok());
    // These pointers refer to rows inside levelTank, which stays alive for the whole test.
    const rapidjson::Value* player = nullptr;
    std::vector<const rapidjson::Value*> enemies;
    for (const rapidjson::Value& row : levelTank.rows()) {
        // ID 0 marks the player's row; every other row is an enemy kind.
        if (row["ID"].GetInt() == 0) {
            player = &row;
        } else {
            enemies.push_back(&row);
        }
    }
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["life"].GetInt(), 4);
    ASSERT_GE(enemies.size(), 4u);
    ASSERT_LE(enemies.size(), 6u);
    std::set<int> skins;
    // Starting at 0 also requires the first enemy to have a positive score.
    int lastScore = 0;
    for (const rapidjson::Value* e : enemies) {
        SCOPED_TRACE((*e)["name"].GetString());
        skins.insert((*e)["skin"].GetInt());
        EXPECT_GT((*e)["score"].GetInt(), lastScore) << "kinds are listed by rising danger";
        lastScore = (*e)["score"].GetInt();
        // A shot's damage comes from the tank-table row of the shooter's level.
        int lv = (*e)["Lv"].GetInt();
        // The level becomes the row index lv - 1, so both bounds are asserted before the look-up;
        // level 1 reads row 0.
        ASSERT_GE(lv, 1);
        ASSERT_LE(static_cast<size_t>(lv), tank.size());
        // With a power of 1, the player's life of 4 lasts for four hits.
        EXPECT_EQ(tank.row(lv - 1)["bulletPower"].GetInt(), 1);
    }
    // The set drops repeats, so two enemies sharing a skin make it smaller than the list.
    EXPECT_EQ(skins.size(), enemies.size()) << "every enemy kind has a skin of its own";
}

TEST(Tables, SkinsRiseInPriceFromAFreeFirstOne) {
    Table skins("datas/skinShop.json");
    ASSERT_TRUE(skins.ok());
    ASSERT_EQ(skins.size(), 7u);
    // Below any valid price, so that the free first skin passes the strict comparison.
    int lastPrice = -1;
    for (size_t i = 0; i < skins.size(); ++i) {
        // The resource ids must match the row positions, 0 to 6 without gaps.
        EXPECT_EQ(skins.row(i)["skinResID"].GetInt(), static_cast<int>(i));
        EXPECT_GT(skins.row(i)["price"].GetInt(), lastPrice);
        lastPrice = skins.row(i)["price"].GetInt();
    }
    EXPECT_EQ(skins.row(0)["price"].GetInt(), 0);
}

TEST(Tables, BlocksDescribeTheTileKindsOfTheMaps) {
    Table blocks("datas/block.json");
    ASSERT_TRUE(blocks.ok());
    ASSERT_EQ(blocks.size(), 20u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const rapidjson::Value& row = blocks.row(i);
        int gid = row["ID"].GetInt(), kind = content::tileKind(gid);
        SCOPED_TRACE("GID " + std::to_string(gid));
        // Rows run from GID 1 to 20 in order, the same range the tile-kind table covers besides
        // the empty tile 0.
        EXPECT_EQ(gid, static_cast<int>(i) + 1);
        // Solid and breakable tiles both block movement, but only breakable ones can be destroyed:
        // GID 3 sets just the first flag, GID 5 sets both.
        EXPECT_EQ(row["isCollide"].GetInt() != 0, kind == 2 || kind == 3);
        EXPECT_EQ(row["isDestroy"].GetInt() != 0, kind == 3);
        EXPECT_EQ(pairOf(row, "size"), (std::vector<int>{30, 30}));
    }
}
