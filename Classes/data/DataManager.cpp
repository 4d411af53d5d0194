/*
 * Loads the JSON configuration tables into typed record tables. Each loader hands loadTable a row
 * reader; loadTable parses the file through GetDocument, reads the rows into a separate vector and
 * replaces the live table at the end. init runs the loaders in a fixed order, because level tanks
 * are built on rows of the tank table, and notes the files that failed, apart from the game table,
 * which gets a built-in row instead.
 */
#include "data/DataManager.h"

#include <rapidjson/memorystream.h>

#include <string>
#include <utility>
#include <vector>

#include "data/JsonFields.h"
#include "data/SaveKey.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/ResettableInstance.h"

namespace {

constexpr const char* kGameTable = "datas/game.json";

// Returns false in every case, so a loader can log and leave in one statement.
bool failLoad(const char* fileName, const char* message) {
    engine::log("%s", message);
    engine::log("DataManager: the table %s is unusable and was not loaded", fileName);
    return false;
}

// Builds the whole table aside and swaps it in only when every row read, so a malformed file
// leaves what was loaded before.
template <class Record, class ReadRow>
bool loadTable(const char* fileName, const char* failure, PropertyTable<Record>& table,
               ReadRow readRow) {
    rapidjson::Document document;
    // GetDocument succeeds for any root that parsed, even an array or a number, so the root type
    // is checked here before FindMember, which requires an object.
    if (!DataManager::GetDocument(fileName, document) || !document.IsObject()) {
        return failLoad(fileName, failure);
    }
    auto member = document.FindMember("json");
    if (member == document.MemberEnd() || !member->value.IsArray()) {
        return failLoad(fileName, failure);
    }
    const rapidjson::Value& rows = member->value;
    // One value-initialised record per row, filled in place by the reader. An empty array passes
    // the loop and counts as a successful load.
    std::vector<Record> records(rows.Size());
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        // A single bad row rejects the whole file. The row's index is logged, counted from 0.
        if (!rows[i].IsObject() || !readRow(rows[i], records[i])) {
            engine::log("%s: row %u is malformed", fileName, static_cast<unsigned>(i));
            return failLoad(fileName, failure);
        }
    }
    table.replace(std::move(records));
    return true;
}

bool readLevelRow(const rapidjson::Value& row, _LevelProperty& level) {
    // The chain stops at the first getter that returns false, which makes each listed field
    // required. The other row readers work the same way.
    return GetUint(row, "ID", level.ID) && GetFloat(row, "reviveCD", level.reviveCD) &&
           GetBool(row, "isReviveDid", level.isReviveDid) &&
           GetFloat(row, "reviveTime", level.reviveTime) &&
           GetInt(row, "tankSpeed", level.tankSpeed) &&
           GetInt(row, "bulletSpeed", level.bulletSpeed) &&
           GetInt(row, "timeModeSec", level.timeModeSec) &&
           GetIntPair(row, "map_size", level.map_size);
}

bool readTankRow(const rapidjson::Value& row, _TankProperty& tank) {
    // The tank table has no skin column, so the value is fixed here; readLevelTankRow reads its
    // own.
    tank.skin = 0;
    return GetUint(row, "ID", tank.ID) && GetCharArr(row, "name", tank.name) &&
           GetInt(row, "life", tank.life) && GetFloat(row, "speedScale", tank.speedScale) &&
           GetInt(row, "bulletType", tank.bulletType) &&
           GetFloat(row, "bulletSpeedScale", tank.bulletSpeedScale) &&
           GetInt(row, "bulletPower", tank.bulletPower) &&
           GetInt(row, "bulletRadius", tank.bulletRadius) && GetFloat(row, "attCD", tank.attCD) &&
           GetBool(row, "isGrind", tank.isGrind) && GetInt(row, "needPower", tank.needPower) &&
           GetInt(row, "outPower", tank.outPower) && GetInt(row, "score", tank.score) &&
           GetFloat(row, "dashCD", tank.dashCD) && GetFloat(row, "dashTime", tank.dashTime) &&
           GetFloat(row, "dashScale", tank.dashScale) && GetCharArr(row, "resName", tank.resName);
}

// A level tank of level n starts from the tank table's row n + 1 (upgrade level n + 2) and
// overrides only what it lists.
bool readLevelTankRow(const rapidjson::Value& row, _TankProperty& tank, const DataManager& data) {
    // The level is read first because it selects the base row.
    if (!GetInt(row, "Lv", tank.Lv)) {
        return false;
    }
    // Unsigned arithmetic: a negative or huge level wraps instead of overflowing, and the
    // look-up clamps it to the last row.
    if (const _TankProperty* base = data.getTankProperty(static_cast<unsigned>(tank.Lv) + 1u)) {
        // Level 2 copies the row at index 3. Level -1 wraps to index 0 and copies the first row,
        // while -2 becomes 4294967295 and is clamped to the last. The copy has to come before the
        // reads below, which overwrite parts of it.
        tank.clone(base);
    }
    // Set after the copy so that the base row's outPower is not inherited; level rows do not list
    // the field.
    tank.outPower = 0;
    return GetUint(row, "ID", tank.ID) && GetInt(row, "skin", tank.skin) &&
           GetInt(row, "life", tank.life) && GetFloat(row, "speedScale", tank.speedScale) &&
           GetInt(row, "bulletPower", tank.bulletPower) &&
           GetFloat(row, "bulletSpeedScale", tank.bulletSpeedScale) &&
           GetInt(row, "bulletRadius", tank.bulletRadius) && GetFloat(row, "attCD", tank.attCD) &&
           GetInt(row, "score", tank.score);
}

bool readBlockRow(const rapidjson::Value& row, _BlockProperty& block) {
    return GetUint(row, "ID", block.ID) && GetCharArr(row, "name", block.name) &&
           GetBool(row, "isCollide", block.isCollide) &&
           GetBool(row, "isDestroy", block.isDestroy) && GetBool(row, "isGrind", block.isGrind) &&
           GetIntPair(row, "size", block.size) && GetCharArr(row, "res", block.res);
}

bool readSkinRow(const rapidjson::Value& row, _SkinProperty& skin) {
    return GetUint(row, "ID", skin.ID) && GetCharArr(row, "name", skin.name) &&
           GetInt(row, "skinResID", skin.skinResID) && GetInt(row, "price", skin.price);
}

}  // namespace

DataManager* DataManager::getInstance() {
    static engine::ResettableInstance<DataManager> instance([] { return new DataManager(); });
    return instance.get();
}

DataManager::DataManager() : _aes(std::make_unique<AES>(kSaveKey)) {}

// Holds a value for each field that readLevelRow demands, so a table made from this row is as
// complete as a loaded one.
_LevelProperty DataManager::builtInLevelProperty() {
    _LevelProperty level;
    level.ID = 1;
    level.reviveCD = 3.0f;
    level.isReviveDid = true;
    level.reviveTime = 4.0f;
    level.tankSpeed = 220;
    level.bulletSpeed = 720;
    level.timeModeSec = 300;
    level.map_size[0] = 3;
    level.map_size[1] = 2;
    return level;
}

bool DataManager::init() {
    // A repeated init starts a fresh list instead of adding to the old one.
    _unreadTables.clear();
    // Called directly and not through loadNoted: a failure is made good on the spot, so this file
    // does not appear among the unread tables.
    if (!loadLevelFromFile(kGameTable)) {
        // Without these values no tank would drive and no arena clock would run.
        _levels.replace({builtInLevelProperty()});
        engine::log("DataManager: the built-in arena values stand in for %s", kGameTable);
    }
    loadNoted(&DataManager::loadBlockFromFile, "datas/block.json");
    // Has to precede the level tanks, whose row reader looks up its base rows in _tanks.
    loadNoted(&DataManager::loadTankFromFile, "datas/tank.json");
    loadNoted(&DataManager::loadLevelTankFromFile, "datas/levelTank.json");
    // A failure in the other tables does not change this result; callers learn of it from
    // getUnreadTables.
    return loadNoted(&DataManager::loadSkinFromFile, "datas/skinShop.json");
}

// Takes a pointer to a member function, so init can pair each loader with its file name and the
// name that is noted is the one that was tried.
bool DataManager::loadNoted(bool (DataManager::*loader)(const char*), const char* fileName) {
    const bool loaded = (this->*loader)(fileName);
    if (!loaded) {
        _unreadTables.emplace_back(fileName);
    }
    return loaded;
}

bool DataManager::GetDocument(const char* name, rapidjson::Document& document) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<uint8_t> bytes = files->getDataFromFile(name);
    // An empty file and an absent one are treated alike. The log shows the resolved path when
    // there is one, otherwise the name as it was asked for.
    if (bytes.empty()) {
        std::string path = files->fullPathForFilename(name);
        engine::log("%s ---> no file [%s]", "GetDocument", path.empty() ? name : path.c_str());
        return false;
    }
    std::vector<char> text(bytes.begin(), bytes.end());
    // The terminator is there for the log call below, which prints the text as a C string. Parsing
    // is bounded by the byte count and does not read it.
    text.push_back('\0');
    // Iterative parsing accepts what the default parser does, but a deeply nested file cannot
    // exhaust the stack. Bytes that are not UTF-8 are refused: in a damaged file they can
    // swallow the quotes around them and turn whole rows of members into one unknown key.
    // The check takes every byte a character's first byte announces, so the reader is given
    // the file's length rather than its end mark, past which a cut character would read.
    rapidjson::MemoryStream stream(text.data(), bytes.size());
    document.ParseStream<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag |
                         rapidjson::kParseValidateEncodingFlag>(stream);
    // Also logs text that parsed but whose root is not an object. The error number is then 0 and
    // the function still returns true, leaving the root check to the caller.
    if (!document.IsObject() || document.HasParseError()) {
        engine::log("%s --->errorID=%u, %s\n", "GetDocument",
                    static_cast<unsigned>(document.GetParseError()), text.data());
    }
    return !document.HasParseError();
}

bool DataManager::loadLevelFromFile(const char* fileName) {
    return loadTable(fileName, "loadLevelFromFile解析关卡失败", _levels, readLevelRow);
}

bool DataManager::loadTankFromFile(const char* fileName) {
    return loadTable(fileName, "loadTankFromFile解析Tank失败", _tanks, readTankRow);
}

bool DataManager::loadLevelTankFromFile(const char* fileName) {
    // The lambda carries `this` because this reader, unlike the others, needs the tank table that
    // is already loaded.
    return loadTable(fileName, "loadLevelTankFromFile解析Tank失败", _levelTanks,
                     [this](const rapidjson::Value& row, _TankProperty& tank) {
                         return readLevelTankRow(row, tank, *this);
                     });
}

bool DataManager::loadBlockFromFile(const char* fileName) {
    return loadTable(fileName, "loadBlockFromFile解析元素块失败", _blocks, readBlockRow);
}

bool DataManager::loadSkinFromFile(const char* fileName) {
    return loadTable(fileName, "loadSkinFromFile解析Tank失败", _skins, readSkinRow);
}

// A linear scan in which the first match wins: with resource numbers 5, 7, 7, a search for 7 gives
// 1. The result is a row index for getSkinProperty, not a skin ID.
int DataManager::getSkinIndexBySkinResID(int skinResID) const {
    const std::vector<_SkinProperty>& rows = _skins.getRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].skinResID == skinResID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
