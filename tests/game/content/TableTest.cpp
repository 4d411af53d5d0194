/*
 * Checks the game's data tables in two stages. The Tables test parses the raw JSON and holds each
 * member to a schema of names and encodings, which catches misspelt or wrongly typed entries. The
 * TablesAsLoaded tests then go through DataManager and check the balance the values must keep:
 * arena size, upgrade order, enemy strength, skin prices and tile behaviour. They also compare
 * rows across tables, so changing one table may call for a change in another.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <map>
#include <set>
#include <string>

#include "MapFile.h"
#include "ResourceFiles.h"
#include "data/DataManager.h"

namespace {

// How a value must be written in the JSON. A Flag is a whole number, not true or false, and a Pair
// is a string.
enum class Encoding { Unsigned, Integer, Float, Flag, Text, Pair };

using Schema = std::map<std::string, Encoding>;

// The schemas name the members a row may have. Only ID is required by the test below, so a row
// that leaves out another member still passes, but a new column has to be added here first.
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
    // Splitting at the first "&" leaves a second one in the right half, where it fails as a
    // non-digit: 40&30&2 is refused. A leading minus is allowed, but a lone "-" or an empty half
    // is not.
    size_t amp = text.find('&');
    auto integer = [](const std::string& s) {
        size_t digits = (!s.empty() && s[0] == '-') ? 1 : 0;
        return s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos;
    };
    return amp != std::string::npos && integer(text.substr(0, amp)) &&
           integer(text.substr(amp + 1));
}

bool fits(const rapidjson::Value& v, Encoding e) {
    switch (e) {
        case Encoding::Unsigned:
            return v.IsUint();
        case Encoding::Integer:
        case Encoding::Flag:
            return v.IsInt();
        // IsNumber takes both 3 and 3.5, so a whole number may stand in a Float column. An Integer
        // column refuses 3.0, which is parsed as a double.
        case Encoding::Float:
            return v.IsNumber();
        case Encoding::Text:
            // The length is counted in bytes, so a character outside ASCII uses up more than one
            // of the 99.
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
        // The order matters: asking for "json" is valid only on an object that has that member. A
        // missing file reads as empty text, which is a parse error, so it ends up here as not ok.
        _ok = !_doc.HasParseError() && _doc.IsObject() && _doc.HasMember("json") &&
              _doc["json"].IsArray();
    }
    bool ok() const { return _ok; }
    // Call this and size() only after ok() has returned true. The result is a view into _doc, so
    // the Table must outlive it.
    rapidjson::Value::ConstArray rows() const { return _doc["json"].GetArray(); }
    size_t size() const { return _doc["json"].Size(); }

private:
    rapidjson::Document _doc;
    bool _ok = false;
};

}  // namespace

TEST(Tables, EveryTableHasTheDocumentShapeAndEncodingsTheGameReads) {
    const std::pair<const char*, const Schema*> tables[] = {{"datas/game.json", &kGame},
                                                            {"datas/tank.json", &kTank},
                                                            {"datas/levelTank.json", &kTank},
                                                            {"datas/block.json", &kBlock},
                                                            {"datas/skinShop.json", &kSkin}};
    for (const auto& [file, schema] : tables) {
        SCOPED_TRACE(file);
        Table table(file);
        ASSERT_TRUE(table.ok());
        ASSERT_GT(table.size(), 0u);
        for (const rapidjson::Value& row : table.rows()) {
            ASSERT_TRUE(row.IsObject());
            ASSERT_TRUE(row.HasMember("ID"));
            for (const auto& m : row.GetObject()) {
                // The lookup goes from file to schema, so it finds extra members, not absent ones.
                // It stops at an unknown name because there is no encoding to check it against.
                auto known = schema->find(m.name.GetString());
                // A member the game does not know is almost always a misspelt one.
                ASSERT_NE(known, schema->end()) << "unknown member " << m.name.GetString();
                EXPECT_TRUE(fits(m.value, known->second)) << m.name.GetString();
            }
        }
    }
}

// The rest reads the tables through the game's own loader.
class TablesAsLoaded : public GameResources {
protected:
    // The base set-up goes first, so the search paths already point at the built resources when
    // init() loads the tables.
    void SetUp() override {
        GameResources::SetUp();
        ASSERT_TRUE(data->init());
    }
    DataManager* data = DataManager::getInstance();
};

TEST_F(TablesAsLoaded, TheArenaRunsFiveMinutesOnAtMostNineChunks) {
    const _LevelProperty* game = data->getLevelProperty(0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->timeModeSec, 300);
    EXPECT_GT(game->tankSpeed, 0);
    EXPECT_GT(game->bulletSpeed, game->tankSpeed);
    EXPECT_GE(game->map_size[0], 1);
    EXPECT_GE(game->map_size[1], 1);
    // The limit is on the product, so 3 by 3 passes and so does 1 by 9, but 2 by 5 does not.
    EXPECT_LE(game->map_size[0] * game->map_size[1], 9);
    EXPECT_TRUE(data->getUnreadTables().empty());

    // What stands in for a damaged game table is the shipped row itself.
    const _LevelProperty builtIn = DataManager::builtInLevelProperty();
    EXPECT_EQ(builtIn.ID, game->ID);
    EXPECT_EQ(builtIn.reviveCD, game->reviveCD);
    EXPECT_EQ(builtIn.isReviveDid, game->isReviveDid);
    EXPECT_EQ(builtIn.reviveTime, game->reviveTime);
    EXPECT_EQ(builtIn.tankSpeed, game->tankSpeed);
    EXPECT_EQ(builtIn.bulletSpeed, game->bulletSpeed);
    EXPECT_EQ(builtIn.timeModeSec, game->timeModeSec);
    EXPECT_EQ(builtIn.map_size[0], game->map_size[0]);
    EXPECT_EQ(builtIn.map_size[1], game->map_size[1]);
}

TEST_F(TablesAsLoaded, EveryUpgradeLevelIsWorthReaching) {
    const unsigned levels = data->getTankPropertyCount();
    ASSERT_GE(levels, 15u);
    // Rows are fetched by index from 0 while the trace counts levels from 1: i = 1 compares
    // indexes 0 and 1 and reports "level 2".
    for (unsigned i = 1; i < levels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const _TankProperty &lower = *data->getTankProperty(i - 1),
                            &upper = *data->getTankProperty(i);
        // Only life has to rise at each step. The other values may stay level, and attCD may stay
        // or fall.
        EXPECT_GT(upper.life, lower.life);
        EXPECT_GE(upper.speedScale, lower.speedScale);
        EXPECT_GE(upper.bulletPower, lower.bulletPower);
        EXPECT_GE(upper.bulletRadius, lower.bulletRadius);
        EXPECT_LE(upper.attCD, lower.attCD);
        EXPECT_GE(upper.needPower, lower.needPower);
        EXPECT_GE(upper.outPower, lower.outPower);
        // Grinding belongs to the upper levels: once a level grinds, every higher one does.
        EXPECT_TRUE(upper.isGrind || !lower.isGrind);
    }
    EXPECT_FALSE(data->getTankProperty(0)->isGrind);
    EXPECT_TRUE(data->getTankProperty(levels - 1)->isGrind);
    // The steps above would accept the same power throughout, so this asks for a real gain between
    // the first level and the last.
    EXPECT_GT(data->getTankProperty(levels - 1)->bulletPower,
              data->getTankProperty(0)->bulletPower);
}

TEST_F(TablesAsLoaded, LevelModeTanksShootAsTheirTableSaysAndOnlyTheStrongestOutrangesThePlayer) {
    const _TankProperty* player = data->getLevelTankPropertyById(0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->life, 4);
    // A shot's power, speed and reach come from the tank-table row of the shooter's level; the
    // level-tank table says the same, so that what it reads (the controller's reach) is true.
    auto bulletsOf = [&](const _TankProperty* row) {
        // Lv counts from 1 and the index from 0, so Lv 3 reads index 2. An Lv of 0 would wrap to a
        // huge index, which is why the loop checks Lv before calling this.
        return data->getTankProperty(static_cast<unsigned>(row->Lv - 1));
    };
    std::set<int> skins;
    std::vector<const _TankProperty*> enemies;
    int lastScore = 0;
    for (unsigned id = 0; const _TankProperty* row = data->getLevelTankPropertyById(id); ++id) {
        SCOPED_TRACE(row->name);
        ASSERT_GE(row->Lv, 1);
        const _TankProperty* shots = bulletsOf(row);
        EXPECT_EQ(row->bulletPower, shots->bulletPower);
        EXPECT_EQ(row->bulletRadius, shots->bulletRadius);
        EXPECT_FLOAT_EQ(row->bulletSpeedScale, shots->bulletSpeedScale);
        // The player's row has its shots checked like the others but is left out of the enemy
        // rules below.
        if (id == 0) {
            continue;
        }
        skins.insert(row->skin);
        // Strictly rising from 0, so the first enemy must score at least 1 and no two enemies may
        // score the same.
        EXPECT_GT(row->score, lastScore) << "kinds are listed by rising danger";
        lastScore = row->score;
        EXPECT_FALSE(row->isGrind);
        enemies.push_back(row);
    }
    ASSERT_GE(enemies.size(), 4u);
    EXPECT_LE(enemies.size(), 6u);
    // The set drops repeats, so the sizes agree only if no skin is used twice.
    EXPECT_EQ(skins.size(), enemies.size()) << "every enemy kind has a skin of its own";
    // Every kind but the strongest costs the player one heart a hit and falls short of the
    // player's reach; the strongest reaches farther than the player does.
    const _TankProperty* strongest = enemies.back();
    for (const _TankProperty* enemy : enemies) {
        SCOPED_TRACE(enemy->name);
        if (enemy == strongest) {
            EXPECT_GT(enemy->bulletRadius, player->bulletRadius);
        } else {
            EXPECT_EQ(enemy->bulletPower, 1);
            // A reach equal to the player's passes here, while the strongest enemy needs strictly
            // more.
            EXPECT_LE(enemy->bulletRadius, player->bulletRadius);
        }
    }
}

TEST_F(TablesAsLoaded, SkinsRiseInPriceFromAFreeFirstOne) {
    ASSERT_EQ(data->getSkinPropertyCount(), 7u);
    // Starts below zero so that a first price of 0 counts as a rise.
    int lastPrice = -1;
    for (unsigned i = 0; i < 7; ++i) {
        const _SkinProperty* skin = data->getSkinProperty(i);
        // Index and skinResID must be the same number, and the reverse lookup must lead back to
        // it.
        EXPECT_EQ(skin->skinResID, static_cast<int>(i));
        EXPECT_EQ(data->getSkinIndexBySkinResID(static_cast<int>(i)), static_cast<int>(i));
        EXPECT_GT(skin->price, lastPrice);
        lastPrice = skin->price;
    }
    EXPECT_EQ(data->getSkinProperty(0)->price, 0);
}

TEST_F(TablesAsLoaded, BlocksDescribeTheTileKindsOfTheMaps) {
    for (unsigned gid = 1; gid <= 20; ++gid) {
        SCOPED_TRACE("GID " + std::to_string(gid));
        const _BlockProperty* block = data->getBlockPropertyById(gid);
        ASSERT_NE(block, nullptr);
        const int kind = content::tileKind(static_cast<int>(gid));
        // Tile kinds 2 and 3 block the way and only kind 3 can be destroyed; a tile of another
        // kind must have both flags off.
        EXPECT_EQ(block->isCollide, kind == 2 || kind == 3);
        EXPECT_EQ(block->isDestroy, kind == 3);
        EXPECT_EQ(block->size[0], 30);
        EXPECT_EQ(block->size[1], 30);
    }
}
