/*
 * Holds the player's progress in memory and moves it to and from the engine's settings store. The
 * first getInstance call makes the object and runs init, which loads every group; after that most
 * setters change memory only, and a separate writer has to be called to keep the change. Values
 * travel by two routes: coins, ammunition, skins and the sound switch become text, pass through
 * the cipher and are stored as bytes, while the name, stage progress and arena totals go to the
 * store directly. After an arena battle, addCalSingleUserData fills the battle record first, and
 * saveTotalUserData then adds it to the totals of its mode.
 */
#include "data/UserData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/SimpleAudio.h"
#include "data/DataManager.h"
#include "data/EncryptedText.h"
#include "data/StatisticsText.h"
#include "data/Util.h"
#include "engine/base/Log.h"
#include "engine/platform/ResettableInstance.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr char kSeparator = '&';
constexpr int kTotalsFields = 6;
// The most kills a legacy total may show and still be taken as sound.
constexpr int kLegacyKillsLimit = 99998;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

std::string formatInt(int value) {
    return std::to_string(value);
}

// "%f" writes 1.0f as "1.000000", which strtod reads back as exactly 1; getSoundStatus relies on
// that, since it compares with 1.0f for equality.
std::string formatFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The format must take exactly one int. The longest key built here, "tank_db_score_lv40", has 18
// characters and fits the buffer with its terminator.
std::string stageKey(const char* format, int stage) {
    char key[32];
    std::snprintf(key, sizeof key, format, stage);
    return key;
}

bool isStage(int stage) {
    return stage >= 1 && stage <= kStageCount;
}

// Kinds arrive as numbers from buttons and tables; only the four real ones index the counts.
bool isBulletType(EBulletType type) {
    const int kind = static_cast<int>(type);
    return kind >= 0 && kind < kBulletTypeCount;
}

// Where one arena mode keeps its totals.
struct TotalsKeys {
    const char* current;  // plain text
    const char* legacy;   // encrypted copy from older saves, only read
    const char* loader;   // names the load in its log lines
    bool logsSynchronization;
};

const TotalsKeys kTimeTotals = {"tank_db_total_time_", "tank_db_total_timedata",
                                "UserData::loadTimeData", false};
const TotalsKeys kNormalTotals = {"tank_db_total_normal_", "tank_db_total_normaldata",
                                  "UserData::loadNormalData", true};

// Without a death the ratio is 0, not the number of kills: 5 kills and 0 deaths give 0, 3 kills
// and 2 deaths give 1.5.
float ratio(int kills, int deaths) {
    return deaths == 0 ? 0.0f : static_cast<float>(kills) / static_cast<float>(deaths);
}

// A battle figure outside 0 to kMaxCounter adds nothing, so one bad result cannot spoil the sums.
// The kda is cut to its integer part before the check: 2.75 adds 2. The sums themselves may pass
// the limit here; saveTotals caps them.
void addToTotals(const ResultData& battle, ResultData& totals) {
    totals.kills += checkValidIntData(battle.kills, true);
    totals.deaths += checkValidIntData(battle.deaths, true);
    totals.kda += static_cast<float>(checkValidIntData(static_cast<int>(battle.kda), true));
    totals.killsRank += checkValidIntData(battle.killsRank, true);
    totals.deathsRank += checkValidIntData(battle.deathsRank, true);
    totals.rank += checkValidIntData(battle.rank, true);
}

// The text keeps the integer part of kda in third place; loading recomputes kda instead.
void saveTotals(const TotalsKeys& keys, ResultData& totals) {
    // The fields are corrected in place, so memory and the stored text agree after a save. Passing
    // false keeps a total that has outgrown the limit at 999999 instead of dropping it to 0.
    for (int* field :
         {&totals.kills, &totals.deaths, &totals.killsRank, &totals.deathsRank, &totals.rank}) {
        *field = checkValidIntData(*field, false);
    }
    int kdaWhole = checkValidIntData(static_cast<int>(totals.kda), false);
    totals.kda = static_cast<float>(kdaWhole);
    // The order is the stored format: loadTotals picks the numbers out by position, so a changed
    // order would misread existing saves.
    std::vector<int> values = {totals.kills,     totals.deaths,     kdaWhole,
                               totals.killsRank, totals.deathsRank, totals.rank};
    store()->setStringForKey(keys.current, joinIntList(values, kSeparator));
}

// Takes the object as a parameter because this runs inside init, before getInstance has handed the
// new instance to anyone.
void loadTotals(UserData& data, const TotalsKeys& keys, ResultData& totals) {
    std::string legacy = data.getStringVariables(keys.legacy, "");
    engine::log("%s strData = %s", keys.loader, legacy.c_str());
    std::string current = store()->getStringForKey(keys.current, "");
    engine::log("%s str = %s", keys.loader, current.c_str());

    // A missing key gives "", which splits into a single 0 and so counts as too short. A text
    // written by saveTotals ends in a separator and splits into seven numbers, which is why the
    // test asks for fewer than six and not for exactly six.
    std::vector<int> values = splitIntList(current, kSeparator);
    if (values.size() < kTotalsFields) {
        // These zeros stand when the legacy text is unusable too, as for a new player, and they
        // make the fixed indices below valid.
        values.assign(kTotalsFields, 0);
        std::vector<int> old = splitIntList(legacy, kSeparator);
        // Older saves kept the totals encrypted; a sound copy moves to the plain key.
        if (old.size() >= kTotalsFields && old[0] >= 0 && old[0] <= kLegacyKillsLimit) {
            values.assign(old.begin(), old.begin() + kTotalsFields);
            if (keys.logsSynchronization) {
                engine::log("UserData synchronization");
            }
            // The legacy text is copied as it stands, not joined again. The next load finds enough
            // numbers under the plain key and takes nothing more from the legacy one.
            store()->setStringForKey(keys.current, legacy);
        }
    }
    // Loading is stricter than saving: a number above kMaxCounter becomes 0 here, not the limit.
    // values[2], the stored kda, is skipped on purpose.
    totals.kills = checkValidIntData(values[0], true);
    totals.deaths = checkValidIntData(values[1], true);
    totals.kda = ratio(totals.kills, totals.deaths);
    totals.killsRank = checkValidIntData(values[3], true);
    totals.deathsRank = checkValidIntData(values[4], true);
    totals.rank = checkValidIntData(values[5], true);
}

}  // namespace

int checkValidIntData(int value, bool zeroWhenInvalid) {
    if (value >= 0 && value <= kMaxCounter) {
        return value;
    }
    // The condition groups as (zeroWhenInvalid || value < 0): 1000000 gives 0 with true and 999999
    // with false, while -5 gives 0 either way.
    return zeroWhenInvalid || value < 0 ? 0 : kMaxCounter;
}

UserData* UserData::getInstance() {
    static engine::ResettableInstance<UserData> instance([] {
        auto* made = new UserData();
        // init runs inside the factory, so the first caller already gets loaded data.
        made->init();
        return made;
    });
    return instance.get();
}

void UserData::init() {
    // Without a saved switch the sound starts on.
    _soundStatus = getFloatVariables("tank_db_sound", 1.0f);
    SimpleAudio::getInstance()->setSoundOn(getSoundStatus());
    _userName = store()->getStringForKey("tank_db_username", "");
    engine::log("读取保存名称 %s", _userName.c_str());
    _gameOverCounter = 0;
    loadTimeData();
    loadNormalData();
    loadLevelUserData();
    loadCoinAndSkinData();
}

void UserData::setSoundStatus(bool on) {
    _soundStatus = on ? 1.0f : 0.0f;
    SimpleAudio::getInstance()->setSoundOn(on);
    // Switching on brings back what was held; switching off holds everything.
    if (on) {
        SimpleAudio::getInstance()->resumeAllMusic();
    } else {
        SimpleAudio::getInstance()->pauseAllMusic();
    }
    saveVariables(_soundStatus, "tank_db_sound");
}

int UserData::getOwnedSkin(int skinResID) const {
    return skinResID >= 0 && skinResID < kSkinCount ? _ownedSkins[skinResID] : 0;
}

int UserData::getBulletCount(EBulletType type) const {
    return isBulletType(type) ? _bulletCounts[type].getValue() : 0;
}

void UserData::setBulletCount(EBulletType type, int count) {
    if (isBulletType(type)) {
        _bulletCounts[type].setValue(count);
    }
}

void UserData::addBulletCount(EBulletType type, int count) {
    if (isBulletType(type)) {
        _bulletCounts[type].offset(count);
    }
}

void UserData::setOwnedSkin(int skinResID, int owned) {
    if (skinResID >= 0 && skinResID < kSkinCount) {
        _ownedSkins[skinResID] = owned;
    }
}

int UserData::getLevelStar(int stage) const {
    return isStage(stage) ? _levelStars[stage - 1] : 0;
}

int UserData::getLevelScore(int stage) const {
    return isStage(stage) ? _levelScores[stage - 1] : 0;
}

void UserData::saveUserData() {
    saveVariables(_soundStatus, "tank_db_sound");
    store()->setStringForKey("tank_db_username", _userName);
    engine::log("保存名称 %s", _userName.c_str());
}

void UserData::saveCoin() {
    saveVariables(_coin.getValue(), "tank_db_coin");
}

void UserData::saveBulletCount() {
    saveVariables(getBulletCount(BULLET_LASER), "tank_db_bullet_laser");
    saveVariables(getBulletCount(BULLET_BOOM), "tank_db_bullet_boom");
    saveVariables(getBulletCount(BULLET_DOUBLE), "tank_db_bullet_double");
}

void UserData::saveTogether(const std::function<void()>& saves) {
    store()->writeTogether(saves);
}

// Ammunition is not part of this write although loadCoinAndSkinData reads it; saveBulletCount has
// to be called for it.
void UserData::saveCoinAndSkinData() {
    saveTogether([this] {
        saveCoin();
        saveVariables(_curSkin, "tank_db_curSkin");
        std::vector<int> owned(std::begin(_ownedSkins), std::end(_ownedSkins));
        saveVariables(joinIntList(owned, kSeparator), "tank_db_skins");
    });
}

void UserData::saveLevelUserData(int level, int medal, int score) {
    // Progress is written before the stage number is checked, so a call with a number outside 1 to
    // 40 still keeps the current and unlocked stage.
    store()->setIntegerForKey("tank_db_curlevel", _curLevel);
    store()->setIntegerForKey("tank_db_unlocklevel", _unlockLevel);
    if (!isStage(level)) {
        engine::log("saveLevelUserData: there is no stage %d", level);
        return;
    }
    int& star = _levelStars[level - 1];
    int& best = _levelScores[level - 1];
    // Medal and score rise independently and never fall: a stored 3 stays 3 after a run worth 1,
    // even if that run sets the best score.
    star = std::max(star, medal);
    best = std::max(best, score);
    store()->setIntegerForKey(stageKey("tank_db_score_lv%d", level), best);
    store()->setIntegerForKey(stageKey("tank_db_star_lv%d", level), star);
}

void UserData::loadLevelUserData() {
    _curLevel = store()->getIntegerForKey("tank_db_curlevel", 1);
    _unlockLevel = store()->getIntegerForKey("tank_db_unlocklevel", 1);
    engine::log("loadLevelUserData : %d", _unlockLevel);
    // This uses the stored unlock, before medals raise it. With current 9, unlocked 7 and a medal
    // on stage 9, the current stage becomes 7 and the unlocked one 10.
    if (_curLevel > _unlockLevel) {
        _curLevel = _unlockLevel;
    }
    for (int stage = 1; stage <= kStageCount; ++stage) {
        _levelScores[stage - 1] =
            store()->getIntegerForKey(stageKey("tank_db_score_lv%d", stage), 0);
        _levelStars[stage - 1] = store()->getIntegerForKey(stageKey("tank_db_star_lv%d", stage), 0);
        // A medal unlocks the next stage.
        if (_levelStars[stage - 1] >= 1 && stage >= _unlockLevel) {
            // Stages are visited in rising order, so the highest medal decides, even past stages
            // without one: unlocked 5 and a medal on 12 give 13. The new value stays in memory
            // until saveLevelUserData writes it.
            _unlockLevel = stage + 1;
        }
    }
    // A medal on the last stage would unlock one that does not exist, and a damaged save may
    // hold any number: keep both within the stages.
    _unlockLevel = std::clamp(_unlockLevel, 1, kStageCount);
    // Has to follow the clamp of _unlockLevel, because std::clamp needs an upper bound not below
    // the lower one.
    _curLevel = std::clamp(_curLevel, 1, _unlockLevel);
}

void UserData::loadCoinAndSkinData() {
    _coin.setValue(getIntVariables("tank_db_coin", 0));
    _curSkin = getIntVariables("tank_db_curSkin", 0);
    // The list may be shorter or longer than the skin array: "1&0&1&" leaves the remaining skins
    // at 0, and numbers past the last skin are ignored.
    std::vector<int> owned = splitIntList(getStringVariables("tank_db_skins", ""), kSeparator);
    for (int i = 0; i < kSkinCount; ++i) {
        _ownedSkins[i] = i < static_cast<int>(owned.size()) ? owned[static_cast<size_t>(i)] : 0;
    }
    // The first skin is everyone's.
    _ownedSkins[0] = 1;
    _bulletCounts[BULLET_BOOM].setValue(getIntVariables("tank_db_bullet_boom", 0));
    _bulletCounts[BULLET_LASER].setValue(getIntVariables("tank_db_bullet_laser", 0));
    _bulletCounts[BULLET_DOUBLE].setValue(getIntVariables("tank_db_bullet_double", 0));
}

// Only fills the record in memory; fields that are not passed, such as coins, keep their earlier
// values.
void UserData::addCalSingleUserData(int gameMode, int kills, int deaths, int killsRank,
                                    int deathsRank, int rank) {
    _battleResult.gameMode = gameMode;
    _battleResult.kills = kills;
    _battleResult.deaths = deaths;
    _battleResult.killsRank = killsRank;
    _battleResult.deathsRank = deathsRank;
    _battleResult.rank = rank;
    _battleResult.kda = ratio(kills, deaths);
}

bool UserData::checkAwardLevel(int level) const {
    if (level <= 0) {
        level = _curLevel;
    }
    return level % 5 == 0;
}

// Modes other than 0 and 1 have no totals and change nothing. The battle record is not cleared
// afterwards, so a second call for the same battle would count it twice.
void UserData::saveTotalUserData() {
    engine::log("保存统计总的排行榜");
    if (_battleResult.gameMode == 1) {
        addToTotals(_battleResult, _timeTotals);
        saveTimeData();
    } else if (_battleResult.gameMode == 0) {
        addToTotals(_battleResult, _normalTotals);
        saveNormalData();
    }
}

void UserData::saveTimeData() {
    saveTotals(kTimeTotals, _timeTotals);
}

void UserData::saveNormalData() {
    saveTotals(kNormalTotals, _normalTotals);
}

void UserData::loadTimeData() {
    loadTotals(*this, kTimeTotals, _timeTotals);
}

void UserData::loadNormalData() {
    loadTotals(*this, kNormalTotals, _normalTotals);
}

void UserData::saveVariables(int value, const std::string& key) {
    saveVariables(formatInt(value), key);
}

void UserData::saveVariables(float value, const std::string& key) {
    saveVariables(formatFloat(value), key);
}

void UserData::saveVariables(const std::string& text, const std::string& key) {
    std::optional<std::vector<uint8_t>> stored =
        encryptText(*DataManager::getInstance()->getAES(), text);
    if (!stored) {
        // Never in the clear: the store keeps what it had.
        engine::log("UserData: cannot encrypt \"%s\"; it is not saved", key.c_str());
        return;
    }
    store()->setDataForKey(key, *stored);
    // The encrypted route asks for a flush after every value.
    store()->flush();
}

int UserData::getIntVariables(const std::string& key, int defaultValue) {
    // The default travels as text, so a missing, too short or undecryptable value yields it. Text
    // that decrypts but holds no number gives 0 instead.
    return Util::toInt(getStringVariables(key, formatInt(defaultValue)));
}

float UserData::getFloatVariables(const std::string& key, float defaultValue) {
    std::string text = getStringVariables(key, formatFloat(defaultValue));
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string UserData::getStringVariables(const std::string& key, const std::string& defaultValue) {
    // Empty data is taken as an absent key, so the cipher is not needed for it.
    std::vector<uint8_t> stored = store()->getDataForKey(key);
    if (stored.empty()) {
        return defaultValue;
    }
    return decryptText(*DataManager::getInstance()->getAES(), stored, defaultValue);
}
