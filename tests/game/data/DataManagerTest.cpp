/*
 * Feeds small JSON tables to the DataManager loaders and checks the records they fill, the
 * look-ups over them, the logged messages and what is left in place after a failure. SetUp loads a
 * three-row tank table before each fixture test; a test that needs another table writes its text
 * to one fixture file and hands the matching loader to `load`. SetUp replaces the tank table only,
 * so a test loads any other table before reading it. Tank rows have to be in place before
 * level-tank rows are read, because those copy their stats from them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "support/ResourceFolder.h"

namespace {

// Three upgrade levels whose stats all differ, so a copied row is easy to recognise.
std::string tankRow(int i) {
    // The digit is also pasted in behind decimal points, so i has to be a single digit. dashTime
    // uses 5 + i there, which narrows the range to 0 to 4: i = 4 gives 0.9, but i = 5 would give
    // 0.10, less than row 0's 0.5.
    std::string n = std::to_string(i);
    // Row 2 comes out with ID 102, life 300, speedScale 1.2, bulletPower 12 and dashTime 0.7. skin
    // 9 and Lv 7 are the same in each row because the tank loader is expected to ignore them.
    return R"({"ID": )" + std::to_string(100 + i) + R"(, "name": "tank)" + n + R"(", "life": )" +
           std::to_string(100 * (i + 1)) + R"(, "speedScale": 1.)" + n + R"(, "bulletType": )" + n +
           R"(, "bulletSpeedScale": 2.)" + n + R"(, "bulletPower": )" + std::to_string(10 + i) +
           R"(, "bulletRadius": )" + std::to_string(300 + i) + R"(, "attCD": 0.)" + n +
           R"(, "isGrind": )" + std::to_string(i) + R"(, "needPower": )" + std::to_string(20 + i) +
           R"(, "outPower": )" + std::to_string(3 + i) + R"(, "score": )" + std::to_string(50 + i) +
           R"(, "dashCD": 4.)" + n + R"(, "dashTime": 0.)" + std::to_string(5 + i) +
           R"(, "dashScale": 3.)" + n + R"(, "resName": "res)" + n + R"(", "skin": 9, "Lv": 7})";
}

// Indexes 0 to 2 hold IDs 100 to 102, so a look-up by index cannot pass for one by ID.
const std::string kTankTable =
    R"({"json": [)" + tankRow(0) + "," + tankRow(1) + "," + tankRow(2) + "]}";

// GoogleTest builds a new fixture object for each test, so `resources` starts afresh, while `data`
// is borrowed from getInstance and not deleted here.
class DataManagerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can rely on the
    // three tank rows being loaded.
    void SetUp() override {
        resources.write("datas/tank.json", kTankTable);
        ASSERT_TRUE(data->loadTankFromFile("datas/tank.json"));
    }

    // The loaders share one signature, so a member pointer is enough to choose between them. Each
    // call overwrites the same file, which lets a test load several tables in turn. The
    // parentheses around data->*loader are required, since a call binds more tightly than ->*.
    bool load(bool (DataManager::*loader)(const char*), const std::string& text) {
        resources.write("datas/fixture.json", text);
        return (data->*loader)("datas/fixture.json");
    }

    ResourceFolder resources;
    DataManager* data = DataManager::getInstance();
};

// The expected numbers are tankRow(2) worked out by hand: life is 100 * 3, bulletRadius 300 + 2,
// outPower 3 + 2 and score 50 + 2.
TEST_F(DataManagerTest, TankRowsReadEveryGameStat) {
    ASSERT_EQ(data->getTankPropertyCount(), 3u);
    const _TankProperty* tank = data->getTankProperty(2);
    EXPECT_EQ(tank->ID, 102u);
    EXPECT_STREQ(tank->name, "tank2");
    EXPECT_EQ(tank->life, 300);
    EXPECT_FLOAT_EQ(tank->speedScale, 1.2f);
    EXPECT_EQ(tank->bulletType, 2);
    EXPECT_FLOAT_EQ(tank->bulletSpeedScale, 2.2f);
    EXPECT_EQ(tank->bulletPower, 12);
    EXPECT_EQ(tank->bulletRadius, 302);
    EXPECT_FLOAT_EQ(tank->attCD, 0.2f);
    EXPECT_TRUE(tank->isGrind);  // 2 is true
    EXPECT_FALSE(data->getTankProperty(0)->isGrind);
    EXPECT_EQ(tank->needPower, 22);
    EXPECT_EQ(tank->outPower, 5);
    EXPECT_EQ(tank->score, 52);
    EXPECT_FLOAT_EQ(tank->dashCD, 4.2f);
    EXPECT_FLOAT_EQ(tank->dashTime, 0.7f);
    EXPECT_FLOAT_EQ(tank->dashScale, 3.2f);
    EXPECT_STREQ(tank->resName, "res2");
    // Skin and level belong to the level-tank table only.
    EXPECT_EQ(tank->skin, 0);
    // The row says 7, so a 1 here is the record's default and shows that the member was not read.
    EXPECT_EQ(tank->Lv, 1);
    // Comparing pointers shows that both look-ups return the same stored record, not two equal
    // ones.
    EXPECT_EQ(data->getTankPropertyById(101), data->getTankProperty(1));
    // An unknown ID gives null, whereas an index past the end falls back to the last row.
    EXPECT_EQ(data->getTankPropertyById(7), nullptr);
}

TEST_F(DataManagerTest, TankIndexPastTheEndGivesTheLastRow) {
    // 3 is the first index past the end. UINT_MAX would wrap to 0 if the look-up added one to it,
    // or turn into -1 if it were made signed.
    for (unsigned index : {3u, 100u, UINT_MAX}) {
        EXPECT_EQ(data->getTankProperty(index), data->getTankProperty(2)) << index;
    }
}

TEST_F(DataManagerTest, LevelTankCopiesTheTankTwoLevelsUpAndOverridesWhatItLists) {
    // The copied tank row is the one at index Lv + 1: Lv 1 takes row 2, Lv 0 takes row 1, Lv 40
    // asks for row 41 and gets the last, and Lv -1 takes row 0. The ID 4 row lists more stats than
    // the loader accepts, to tell those that override from those that are ignored.
    ASSERT_TRUE(load(&DataManager::loadLevelTankFromFile,
                     R"({"json": [{"ID": 3, "Lv": 1, "life": 500},
                                  {"ID": 4, "Lv": 0, "skin": 2, "speedScale": 0.5,
                                   "bulletPower": 1, "bulletSpeedScale": 0.25,
                                   "bulletRadius": 2, "attCD": 0.75, "score": 9,
                                   "needPower": 99, "dashCD": 99, "outPower": 99,
                                   "name": "ignored"},
                                  {"ID": 5, "Lv": 40}, {"ID": 6, "Lv": -1}]})"));
    const _TankProperty* tank = data->getLevelTankPropertyById(3);
    // The checks below dereference the pointer, so the test has to stop here if the row was not
    // found.
    ASSERT_NE(tank, nullptr);
    const _TankProperty* row2 = data->getTankProperty(2);
    EXPECT_EQ(tank->ID, 3u);
    EXPECT_EQ(tank->Lv, 1);
    EXPECT_EQ(tank->life, 500);
    // outPower is the stat that is not copied: row 2 holds 5, yet the level tank keeps 0.
    EXPECT_EQ(tank->outPower, 0);
    EXPECT_FLOAT_EQ(tank->speedScale, row2->speedScale);
    EXPECT_EQ(tank->bulletType, row2->bulletType);
    EXPECT_FLOAT_EQ(tank->bulletSpeedScale, row2->bulletSpeedScale);
    EXPECT_EQ(tank->bulletPower, row2->bulletPower);
    EXPECT_EQ(tank->bulletRadius, row2->bulletRadius);
    EXPECT_FLOAT_EQ(tank->attCD, row2->attCD);
    EXPECT_EQ(tank->isGrind, row2->isGrind);
    EXPECT_EQ(tank->needPower, row2->needPower);
    EXPECT_EQ(tank->score, row2->score);
    EXPECT_FLOAT_EQ(tank->dashCD, row2->dashCD);
    EXPECT_FLOAT_EQ(tank->dashTime, row2->dashTime);
    EXPECT_FLOAT_EQ(tank->dashScale, row2->dashScale);
    // Identity is not copied.
    EXPECT_EQ(tank->skin, 0);
    EXPECT_STREQ(tank->name, "");
    EXPECT_STREQ(tank->resName, "");

    const _TankProperty* listed = data->getLevelTankPropertyById(4);
    // Lv 0 maps to index 1, so the base is tank1, with needPower 21 and dashCD 4.1.
    const _TankProperty* base = data->getTankProperty(1);
    EXPECT_EQ(listed->skin, 2);
    EXPECT_EQ(listed->Lv, 0);
    EXPECT_FLOAT_EQ(listed->speedScale, 0.5f);
    EXPECT_EQ(listed->bulletPower, 1);
    EXPECT_FLOAT_EQ(listed->bulletSpeedScale, 0.25f);
    EXPECT_EQ(listed->bulletRadius, 2);
    EXPECT_FLOAT_EQ(listed->attCD, 0.75f);
    EXPECT_EQ(listed->score, 9);
    // These always come from the tank row, whatever the level-tank row says.
    EXPECT_EQ(listed->needPower, base->needPower);
    EXPECT_FLOAT_EQ(listed->dashCD, base->dashCD);
    // Neither source counts here: the base row has 4 and the level-tank row lists 99.
    EXPECT_EQ(listed->outPower, 0);
    EXPECT_STREQ(listed->name, "");

    // Levels beyond the table clamp to its last row; -1 wraps to the first.
    EXPECT_EQ(data->getLevelTankPropertyById(5)->life, data->getTankProperty(2)->life);
    // The rows differ in life, 100 in the first and 300 in the last, so this tells the two ends of
    // the table apart.
    EXPECT_EQ(data->getLevelTankPropertyById(6)->life, data->getTankProperty(0)->life);
}

TEST_F(DataManagerTest, GameTableReadsItsRowAndMapSizePair) {
    // The doubled separator in "3&&2" still yields the pair 3 and 2, with no empty number in
    // between. The unknown member "extra" holds an array, and the loader has to pass over it
    // without refusing the row.
    ASSERT_TRUE(load(&DataManager::loadLevelFromFile,
                     R"({"json": [{"ID": 1, "reviveCD": 3, "isReviveDid": 1, "reviveTime": 2.5,
                                   "tankSpeed": 200, "bulletSpeed": 600, "timeModeSec": 300,
                                   "map_size": "3&&2", "extra": [1, 2]},
                                  {"ID": 2, "map_size": "64"}]})"));
    const _LevelProperty* level = data->getLevelProperty(0);
    EXPECT_EQ(level->ID, 1u);
    EXPECT_FLOAT_EQ(level->reviveCD, 3.0f);
    EXPECT_TRUE(level->isReviveDid);
    EXPECT_FLOAT_EQ(level->reviveTime, 2.5f);
    EXPECT_EQ(level->tankSpeed, 200);
    EXPECT_EQ(level->bulletSpeed, 600);
    EXPECT_EQ(level->timeModeSec, 300);
    EXPECT_EQ(level->map_size[0], 3);
    EXPECT_EQ(level->map_size[1], 2);
    // One number is not a pair: both fields keep 0.
    const _LevelProperty* single = data->getLevelPropertyById(2);
    EXPECT_EQ(single->map_size[0], 0);
    EXPECT_EQ(single->map_size[1], 0);
    // Like the tank table, this one answers an index past the end with its last row, here the
    // second of two.
    EXPECT_EQ(data->getLevelProperty(9), single);
}

TEST_F(DataManagerTest, BlockTableReadsFlagsSizeAndTexts) {
    // A flag is true for any integer other than 0, including the negative -3. The size text uses a
    // single separator, unlike map_size in the game table.
    ASSERT_TRUE(load(&DataManager::loadBlockFromFile,
                     R"({"json": [{"ID": 7, "name": "brick", "isCollide": 1, "isDestroy": 0,
                                   "isGrind": -3, "size": "30&60", "res": "brick.png"}]})"));
    const _BlockProperty* block = data->getBlockPropertyById(7);
    ASSERT_EQ(block, data->getBlockProperty(0));
    EXPECT_STREQ(block->name, "brick");
    EXPECT_TRUE(block->isCollide);
    EXPECT_FALSE(block->isDestroy);
    EXPECT_TRUE(block->isGrind);
    EXPECT_EQ(block->size[0], 30);
    EXPECT_EQ(block->size[1], 60);
    EXPECT_STREQ(block->res, "brick.png");
    // Blocks do not fall back to the last row: index 1 in a one-row table is null.
    EXPECT_EQ(data->getBlockProperty(1), nullptr);
}

TEST_F(DataManagerTest, SkinLookUpsKeepTheFirstOfEqualIdsAndResourceNumbers) {
    // ID 2 stands at indexes 1 and 3, and skinResID 4 at indexes 2 and 5. The second of each pair
    // has to be stored without taking over the look-up.
    ASSERT_TRUE(load(&DataManager::loadSkinFromFile,
                     R"({"json": [{"ID": 1, "skinResID": 0, "price": 0},
                                  {"ID": 2, "skinResID": 1, "price": 100, "name": "first"},
                                  {"ID": 3, "skinResID": 4},
                                  {"ID": 2, "skinResID": 3, "name": "second"},
                                  {"ID": 5, "skinResID": 6},
                                  {"ID": 6, "skinResID": 4}]})"));
    EXPECT_EQ(data->getSkinPropertyCount(), 6u);
    EXPECT_STREQ(data->getSkinPropertyById(2)->name, "first");
    EXPECT_EQ(data->getSkinPropertyById(2)->price, 100);
    // The later duplicate is still a row of its own and can be reached by index, which is why the
    // count above is 6.
    EXPECT_STREQ(data->getSkinProperty(3)->name, "second");
    EXPECT_EQ(data->getSkinIndexBySkinResID(4), 2);
    EXPECT_EQ(data->getSkinIndexBySkinResID(0), 0);
    // A miss is -1 because 0 is a valid index, as the line above shows.
    EXPECT_EQ(data->getSkinIndexBySkinResID(5), -1);
    EXPECT_EQ(data->getSkinProperty(6), nullptr);
    EXPECT_EQ(data->getSkinProperty(UINT_MAX), nullptr);
}

TEST_F(DataManagerTest, EmptyTablesAnswerNullForEveryIndex) {
    // An empty array is a valid table: the loaders return true and replace what they held, so the
    // tank rows from SetUp are gone as well.
    const std::string empty = R"({"json": []})";
    ASSERT_TRUE(load(&DataManager::loadLevelFromFile, empty));
    ASSERT_TRUE(load(&DataManager::loadTankFromFile, empty));
    ASSERT_TRUE(load(&DataManager::loadLevelTankFromFile, empty));
    ASSERT_TRUE(load(&DataManager::loadBlockFromFile, empty));
    ASSERT_TRUE(load(&DataManager::loadSkinFromFile, empty));
    EXPECT_EQ(data->getLevelPropertyCount(), 0u);
    EXPECT_EQ(data->getLevelProperty(0), nullptr);
    EXPECT_EQ(data->getTankProperty(0), nullptr);
    // With no rows there is no last row to fall back to, so even the clamping look-ups return
    // null.
    EXPECT_EQ(data->getTankProperty(UINT_MAX), nullptr);
    EXPECT_EQ(data->getLevelTankProperty(0), nullptr);
    EXPECT_EQ(data->getBlockProperty(0), nullptr);
    EXPECT_EQ(data->getSkinProperty(0), nullptr);
    EXPECT_EQ(data->getSkinIndexBySkinResID(0), -1);

    // With no tank rows a level tank keeps the record defaults.
    ASSERT_TRUE(load(&DataManager::loadLevelTankFromFile, R"({"json": [{"ID": 1, "Lv": 2}]})"));
    // life has no tank row to come from and stays 0, while Lv is read from the level-tank row
    // itself.
    EXPECT_EQ(data->getLevelTankProperty(0)->life, 0);
    EXPECT_EQ(data->getLevelTankProperty(0)->Lv, 2);
}

TEST_F(DataManagerTest, TextFieldsKeepAtMost99BytesCutAtACharacter) {
    // 99 bytes is the longest text kept whole, since the byte at index 99 has to hold the
    // terminator.
    const std::string exact(99, 'a');
    const std::string tooLong(150, 'b');
    // 98 bytes and a two-byte character: the character does not fit and is dropped whole.
    const std::string split = std::string(98, 'c') + "\xC3\xA9";
    // The capture has to exist before the load, as the warnings are logged while the rows are
    // read.
    engine::LogCapture log;
    ASSERT_TRUE(load(&DataManager::loadSkinFromFile, R"({"json": [{"name": ")" + exact +
                                                         R"("}, {"name": ")" + tooLong +
                                                         R"("}, {"name": ")" + split + R"("}]})"));
    EXPECT_EQ(std::string(data->getSkinProperty(0)->name), exact);
    EXPECT_EQ(data->getSkinProperty(0)->name[99], '\0');
    EXPECT_EQ(std::string(data->getSkinProperty(1)->name), std::string(99, 'b'));
    // The text is 98 + 2 = 100 bytes. A plain cut at 99 would leave the lead byte C3 without its
    // second byte, which is invalid UTF-8.
    EXPECT_EQ(std::string(data->getSkinProperty(2)->name), std::string(98, 'c'));
    EXPECT_TRUE(log.contains("\"name\" has 150 bytes; keeping the first 99")) << log.text();
    // A text that fits exactly is not cut, so it must not be reported either.
    EXPECT_FALSE(log.contains("has 99 bytes"));
}

// One unusable table: a label for failure output, the file's text, and a piece of the log that
// names the specific reason.
struct BadTable {
    const char* what;
    const char* text;  // null: no file at all
    const char* logged;
};

TEST_F(DataManagerTest, BadTablesAreLoggedAndLeaveTheTableAsItWas) {
    // The cases run from the file inwards: no readable text, broken JSON, the wrong overall shape,
    // then single members of the wrong type. "missing file" has to stay first, because the later
    // cases leave a fixture file behind.
    const BadTable cases[] = {
        {"missing file", nullptr, "GetDocument ---> no file [datas/fixture.json]"},
        {"empty file", "", "GetDocument ---> no file ["},
        {"truncated", R"({"json": [{"ID": 1)", "GetDocument --->errorID="},
        {"not JSON", "tank", "GetDocument --->errorID="},
        // A garbled quote no longer closes its key, so the key would run on over the members.
        {"not UTF-8",
         "{\"json\": [{\"na\xED"
         "e\": \"x\", \"life\": 5}]}",
         "GetDocument --->errorID="},
        // Cut in the middle of a character: the reader checks the whole character and must
        // not read past the file's end for the bytes that are missing.
        {"cut in a character", "\"\xF0", "GetDocument --->errorID="},
        {"root is an array", R"([{"ID": 1}])", "GetDocument --->errorID=0, [{"},
        {"no json member", R"({"rows": []})", "loadTankFromFile解析Tank失败"},
        {"json is an object", R"({"json": {"ID": 1}})", "loadTankFromFile解析Tank失败"},
        {"row is a number", R"({"json": [{"ID": 1}, 5]})", "row 1 is malformed"},
        {"text integer", R"({"json": [{"life": "500"}]})", "\"life\" is not an integer"},
        {"fraction for an integer", R"({"json": [{"life": 1.5}]})", "\"life\" is not an integer"},
        {"integer too large", R"({"json": [{"life": 3000000000}]})", "\"life\" is not an integer"},
        {"negative ID", R"({"json": [{"ID": -1}]})", "\"ID\" is not an unsigned integer"},
        {"true for a flag", R"({"json": [{"isGrind": true}]})",
         "\"isGrind\" is not an integer flag"},
        {"text for a float", R"({"json": [{"attCD": "1"}]})", "\"attCD\" is not a number"},
        {"number for a text", R"({"json": [{"name": 5}]})", "\"name\" is not a text"},
        {"null for a text", R"({"json": [{"resName": null}]})", "\"resName\" is not a text"},
    };
    for (const BadTable& c : cases) {
        if (c.text != nullptr) {
            resources.write("datas/fixture.json", c.text);
        }
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        engine::LogCapture log;
        EXPECT_FALSE(data->loadTankFromFile("datas/fixture.json")) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.text();
        // These two messages are expected for every case, on top of the specific reason checked
        // above.
        EXPECT_TRUE(log.contains("loadTankFromFile解析Tank失败")) << c.what;
        EXPECT_TRUE(log.contains("the table datas/fixture.json is unusable")) << c.what;
        // The rows from SetUp must survive, even in "row is a number", where a good row comes
        // before the bad one. A loader that filled the live table row by row would fail here.
        EXPECT_EQ(data->getTankPropertyCount(), 3u) << c.what;
        EXPECT_STREQ(data->getTankProperty(1)->name, "tank1") << c.what;
    }
}

TEST_F(DataManagerTest, EachLoaderLogsItsOwnFailure) {
    const std::pair<bool (DataManager::*)(const char*), const char*> loaders[] = {
        {&DataManager::loadLevelFromFile, "loadLevelFromFile解析关卡失败"},
        {&DataManager::loadTankFromFile, "loadTankFromFile解析Tank失败"},
        {&DataManager::loadLevelTankFromFile, "loadLevelTankFromFile解析Tank失败"},
        {&DataManager::loadBlockFromFile, "loadBlockFromFile解析元素块失败"},
        {&DataManager::loadSkinFromFile, "loadSkinFromFile解析Tank失败"},
    };
    for (const auto& [loader, message] : loaders) {
        engine::LogCapture log;
        // "[]" is well-formed JSON, so the refusal comes from the root not being an object with a
        // "json" member, a check that each loader has to make.
        EXPECT_FALSE(load(loader, "[]"));
        EXPECT_TRUE(log.contains(message)) << message;
    }
}

TEST_F(DataManagerTest, GetDocumentAcceptsAnyWellFormedRoot) {
    resources.write("datas/array.json", "[1, 2]");
    // Without a depth limit, a recursive parser would use a stack frame or more for each of the
    // 100000 brackets.
    resources.write("datas/deep.json", std::string(100000, '['));
    rapidjson::Document document;
    EXPECT_TRUE(DataManager::GetDocument("datas/array.json", document));
    EXPECT_TRUE(document.IsArray());
    // Deep nesting is reported as an error, not a stack overflow.
    EXPECT_FALSE(DataManager::GetDocument("datas/deep.json", document));
}

TEST_F(DataManagerTest, InitLoadsEveryTableAndAnswersTheSkinTable) {
    // tank.json is already there from SetUp, so skinShop.json is the one table still missing.
    resources.write("datas/game.json", R"({"json": [{"ID": 1, "timeModeSec": 300}]})");
    resources.write("datas/block.json", R"({"json": [{"ID": 1}, {"ID": 2}]})");
    resources.write("datas/levelTank.json", R"({"json": [{"ID": 0, "Lv": 1}]})");
    // One unreadable table makes init return false but does not stop it: the checks below find the
    // other tables loaded.
    EXPECT_FALSE(data->init());
    EXPECT_EQ(data->getLevelProperty(0)->timeModeSec, 300);
    EXPECT_EQ(data->getBlockPropertyById(2), data->getBlockProperty(1));
    // Lv 1 leads to tank row 2, so this also needs the tank rows to be present when init reads the
    // level tanks.
    EXPECT_EQ(data->getLevelTankPropertyById(0)->life, data->getTankProperty(2)->life);

    EXPECT_EQ(data->getUnreadTables(), std::vector<std::string>{"datas/skinShop.json"});

    resources.write("datas/skinShop.json", R"({"json": [{"ID": 1}]})");
    // A second init starts over, so the list of unread tables must be emptied and not just added
    // to.
    EXPECT_TRUE(data->init());
    EXPECT_EQ(data->getSkinPropertyCount(), 1u);
    EXPECT_TRUE(data->getUnreadTables().empty());
}

TEST_F(DataManagerTest, InitPutsTheBuiltInArenaValuesInPlaceOfAnUnusableGameTable) {
    resources.write("datas/game.json", R"({"json": [{"ID": 1, "tankSpeed": 9)");
    engine::LogCapture log;
    data->init();
    EXPECT_TRUE(log.contains("the built-in arena values stand in for datas/game.json"));
    ASSERT_EQ(data->getLevelPropertyCount(), 1u);
    const _LevelProperty* game = data->getLevelProperty(0);
    EXPECT_EQ(game->tankSpeed, 220);
    EXPECT_EQ(game->timeModeSec, 300);
    EXPECT_EQ(data->getLevelPropertyById(1), game);
    // game.json is not in the list although it could not be parsed: the built-in row has taken its
    // place. The other three files were never written.
    EXPECT_EQ(data->getUnreadTables(),
              (std::vector<std::string>{"datas/block.json", "datas/levelTank.json",
                                        "datas/skinShop.json"}));
}

// Runs without the fixture, so it loads no table before asking for the cipher. The UserData tests
// encrypt their stored values with this same object.
TEST(DataManagerCipherTest, TheCipherExistsFromTheStart) {
    EXPECT_NE(DataManager::getInstance()->getAES(), nullptr);
}

}  // namespace
