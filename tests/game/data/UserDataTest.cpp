/*
 * Checks how progress, coins, skins, ammunition, sound, name and battle totals travel between
 * UserData and the settings store. A test either puts raw values under the store's keys and calls
 * `load` to see what UserData makes of them, or changes UserData through its setters, calls a save
 * method and then inspects the store or loads again. Some keys hold plain integers or text and
 * others hold text encrypted with DataManager's cipher, so a test has to write each key in its
 * proper form. The last tests cover the small helpers for ranges, number lists and battle results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/ResultData.h"
#include "data/StatisticsText.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "game/FreshSettings.h"
#include "game/data/LegacyStoredForm.h"

namespace {

// Each case starts from an empty store; `load` reads it as a new run of the game would.
class UserDataTest : public ::testing::Test {
protected:
    // Values written to the store before the call have to survive reopen, because init reads them
    // afterwards. init also has to reset whatever the store has no key for, since getInstance may
    // return an object that an earlier test has changed.
    UserData* load() {
        settings.reopen();
        UserData* data = UserData::getInstance();
        data->init();
        return data;
    }
    // In the form saves of older versions hold.
    void storeEncrypted(const std::string& key, const std::string& text) {
        // The bytes must be encrypted with DataManager's own cipher object, or UserData could not
        // read them back.
        settings.store()->setDataForKey(
            key, legacyStoredForm(*DataManager::getInstance()->getAES(), text));
    }

    FreshSettings settings;
};

TEST_F(UserDataTest, AFreshInstallLoadsTheDefaultsAndWritesNothing) {
    UserData* data = load();
    EXPECT_EQ(data->getCoin(), 0);
    for (EBulletType type : {BULLET_BOOM, BULLET_DOUBLE, BULLET_LASER}) {
        EXPECT_EQ(data->getBulletCount(type), 0) << type;
    }
    EXPECT_EQ(data->getCurSkin(), 0);
    // Skin 0 is owned without any stored list; the loop below expects the others not to be.
    EXPECT_EQ(data->getOwnedSkin(0), 1);
    for (int skin = 1; skin < kSkinCount; ++skin) {
        EXPECT_EQ(data->getOwnedSkin(skin), 0) << skin;
    }
    EXPECT_EQ(data->getCurLevel(), 1);
    EXPECT_EQ(data->getUnlockLevel(), 1);
    EXPECT_EQ(data->getLevelStar(1), 0);
    EXPECT_TRUE(data->getSoundStatus());
    EXPECT_EQ(data->getUserName(), "");
    for (const ResultData* totals : {&data->getTimeTotals(), &data->getNormalTotals()}) {
        EXPECT_EQ(totals->kills, 0);
        EXPECT_EQ(totals->deaths, 0);
        EXPECT_EQ(totals->kda, 0.0f);
        EXPECT_EQ(totals->killsRank + totals->deathsRank + totals->rank, 0);
    }
    for (const char* key : {"tank_db_coin", "tank_db_sound", "tank_db_curlevel",
                            "tank_db_total_time_", "tank_db_total_normal_"}) {
        // Loading must not store the defaults, so a key appears only once something is saved.
        EXPECT_FALSE(settings.store()->hasKey(key)) << key;
    }
}

// One stored state of the stage progress and the two levels expected after loading it. medalStages
// lists the stages that have a medal stored.
struct ProgressCase {
    const char* what;
    int curLevel, unlockLevel;  // stored; 0 leaves the key out
    std::vector<int> medalStages;
    int expectedCur, expectedUnlock;
};

TEST_F(UserDataTest, LevelProgressFollowsTheMedalsAndStaysWithinTheStages) {
    // The current stage is limited to the stored unlocked stage first, and only then do medals
    // raise the unlocked stage to one past the highest medal. With 7, 5 and medals on 5 to 7, the
    // current stage becomes 5 and the unlocked one 8. A medal on stage 40 would give 41, which is
    // held at 40.
    const ProgressCase cases[] = {
        {"current above unlocked", 7, 5, {}, 5, 5},
        {"medals on 1 to 3", 0, 1, {1, 2, 3}, 1, 4},
        {"a medal unlocks the next stage", 2, 1, {5}, 1, 6},
        {"medals below the unlocked stage", 4, 10, {3}, 4, 10},
        {"current clamped before medals count", 7, 5, {5, 6, 7}, 5, 8},
        {"stage 40 won", 40, 40, {39, 40}, 40, 40},
        {"damaged: nothing playable", -3, -8, {}, 1, 1},
        {"damaged: beyond the last stage", 500, 999, {}, 40, 40},
    };
    for (const ProgressCase& c : cases) {
        settings.reopen();
        // The cases share one store, so medals left by an earlier case would unlock stages in this
        // one.
        for (int stage = 1; stage <= kStageCount; ++stage) {
            settings.store()->deleteValueForKey("tank_db_star_lv" + std::to_string(stage));
        }
        for (const char* key : {"tank_db_curlevel", "tank_db_unlocklevel"}) {
            settings.store()->deleteValueForKey(key);
        }
        // Leaving the key out tests its default, which the second case expects to be stage 1.
        if (c.curLevel != 0) {
            settings.store()->setIntegerForKey("tank_db_curlevel", c.curLevel);
        }
        settings.store()->setIntegerForKey("tank_db_unlocklevel", c.unlockLevel);
        for (int stage : c.medalStages) {
            settings.store()->setIntegerForKey("tank_db_star_lv" + std::to_string(stage), 2);
        }
        UserData* data = load();
        EXPECT_EQ(data->getCurLevel(), c.expectedCur) << c.what;
        EXPECT_EQ(data->getUnlockLevel(), c.expectedUnlock) << c.what;
    }
}

TEST_F(UserDataTest, ClearingAStageKeepsItsBestMedalAndScore) {
    settings.store()->setIntegerForKey("tank_db_star_lv3", 3);
    settings.store()->setIntegerForKey("tank_db_score_lv3", 900);
    UserData* data = load();
    data->setCurLevel(3);
    data->setUnlockLevel(4);
    // The arguments are stage, medal and score. Medal 1 is worse than the stored 3 and 1200 beats
    // the stored 900, so each best is kept on its own and not as a pair.
    data->saveLevelUserData(3, 1, 1200);

    EXPECT_EQ(settings.store()->getIntegerForKey("tank_db_star_lv3"), 3);
    EXPECT_EQ(settings.store()->getIntegerForKey("tank_db_score_lv3"), 1200);
    // The two levels were only set in memory above; saving the stage result is what writes them.
    EXPECT_EQ(settings.store()->getIntegerForKey("tank_db_curlevel"), 3);
    EXPECT_EQ(settings.store()->getIntegerForKey("tank_db_unlocklevel"), 4);
    data = load();
    EXPECT_EQ(data->getLevelStar(3), 3);
    EXPECT_EQ(data->getLevelScore(3), 1200);
}

TEST_F(UserDataTest, ClearingAStageThatDoesNotExistOnlyWritesTheProgress) {
    UserData* data = load();
    // 0 and 41 lie just outside the valid stages 1 to 40.
    for (int level : {0, 41, -1}) {
        engine::LogCapture log;
        data->saveLevelUserData(level, 3, 500);
        EXPECT_TRUE(log.contains("there is no stage")) << level;
    }
    // The bad stage number stops the medal and score from being stored, but not the current and
    // unlocked levels.
    EXPECT_TRUE(settings.store()->hasKey("tank_db_curlevel"));
    EXPECT_FALSE(settings.store()->hasKey("tank_db_star_lv41"));
    EXPECT_EQ(data->getLevelStar(41), 0);
}

TEST_F(UserDataTest, CoinsSkinsAndAmmunitionRoundTripEncrypted) {
    UserData* data = load();
    data->setCoin(250);
    data->addCoin(-50);
    data->setCurSkin(2);
    data->setOwnedSkin(2, 1);
    // There are seven skins, so index 9 has to be ignored. The saved list checked below has
    // exactly seven entries.
    data->setOwnedSkin(9, 1);
    data->setBulletCount(BULLET_BOOM, 4);
    data->setBulletCount(BULLET_DOUBLE, 5);
    data->addBulletCount(BULLET_LASER, 6);
    // Coins and skins are saved by one call and ammunition by another, so both are needed before
    // the reload.
    data->saveCoinAndSkinData();
    data->saveBulletCount();

    EXPECT_EQ(data->getStringVariables("tank_db_skins", ""), "1&0&1&0&0&0&0&");
    EXPECT_EQ(data->getIntVariables("tank_db_bullet_boom", -1), 4);
    EXPECT_EQ(data->getIntVariables("tank_db_bullet_double", -1), 5);
    EXPECT_EQ(data->getIntVariables("tank_db_bullet_laser", -1), 6);
    // Stored encrypted, not as the plain text.
    std::vector<uint8_t> raw = settings.store()->getDataForKey("tank_db_coin");
    // "200" has n = 3 bytes, and the stored form takes n + n mod 16 + 16 = 3 + 3 + 16 = 22.
    EXPECT_EQ(raw.size(), 22u);
    EXPECT_NE(std::string(raw.begin(), raw.begin() + 3), "200");

    data = load();
    EXPECT_EQ(data->getCoin(), 200);
    EXPECT_EQ(data->getCurSkin(), 2);
    EXPECT_EQ(data->getOwnedSkin(2), 1);
    EXPECT_EQ(data->getBulletCount(BULLET_BOOM), 4);
    EXPECT_EQ(data->getBulletCount(BULLET_DOUBLE), 5);
    EXPECT_EQ(data->getBulletCount(BULLET_LASER), 6);
}

TEST_F(UserDataTest, AmmunitionOfAKindThatDoesNotExistCountsNothing) {
    UserData* data = load();
    data->setBulletCount(BULLET_LASER, 3);
    // kBulletTypeCount is the first value past the last kind, where an unchecked array write would
    // land on whatever lies next to the counters.
    for (int kind : {-1, kBulletTypeCount, 1000}) {
        auto type = static_cast<EBulletType>(kind);
        data->setBulletCount(type, 7);
        data->addBulletCount(type, 7);
        EXPECT_EQ(data->getBulletCount(type), 0) << kind;
    }
    // The last valid kind and the coins must be unchanged, so the ignored writes were not
    // redirected to another value.
    EXPECT_EQ(data->getBulletCount(BULLET_LASER), 3);
    EXPECT_EQ(data->getCoin(), 0);
}

TEST_F(UserDataTest, OwnedSkinsComeFromTheListAndTheFirstIsAlwaysOwned) {
    // A missing entry counts as 0 and entries past the seventh are dropped. In "x&&2" the x reads
    // as 0 but skin 0 is owned anyway, the empty entry gives 0, and the 2 is kept as it is, not
    // reduced to 1.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1&0&1&", {1, 0, 1, 0, 0, 0, 0}}, {"0&1", {1, 1, 0, 0, 0, 0, 0}},
        {"", {1, 0, 0, 0, 0, 0, 0}},       {"1&1&1&1&1&1&1&1&1&", {1, 1, 1, 1, 1, 1, 1}},
        {"x&&2", {1, 0, 2, 0, 0, 0, 0}},
    };
    for (const auto& [text, owned] : cases) {
        storeEncrypted("tank_db_skins", text);
        UserData* data = load();
        for (int skin = 0; skin < kSkinCount; ++skin) {
            EXPECT_EQ(data->getOwnedSkin(skin), owned[static_cast<size_t>(skin)])
                << text << " skin " << skin;
        }
    }
}

TEST_F(UserDataTest, DamagedEncryptedValuesLoadAsTheDefaults) {
    // Three bytes are fewer than one 16-byte cipher block, so there is nothing to decrypt and the
    // default is used.
    settings.store()->setDataForKey("tank_db_coin", {1, 2, 3});
    settings.store()->setDataForKey("tank_db_sound", {9});
    // This value decrypts correctly; it is the text that is not a number, and it counts as 0.
    storeEncrypted("tank_db_bullet_boom", "lots");
    settings.store()->setStringForKey("tank_db_bullet_laser", "");
    UserData* data = load();
    EXPECT_EQ(data->getCoin(), 0);
    EXPECT_EQ(data->getBulletCount(BULLET_BOOM), 0);
    EXPECT_EQ(data->getBulletCount(BULLET_LASER), 0);
    // For sound the default is on, so a damaged value must not read as off.
    EXPECT_TRUE(data->getSoundStatus());
}

TEST_F(UserDataTest, SoundSwitchAndNameAreSavedTogether) {
    UserData* data = load();
    data->setUserName("坦克王");
    data->setSoundStatus(false);
    EXPECT_FALSE(data->getSoundStatus());
    // The switch is stored at once and as a decimal text, while the name waits for saveUserData,
    // as the next check shows.
    EXPECT_EQ(data->getStringVariables("tank_db_sound", ""), "0.000000");
    EXPECT_FALSE(settings.store()->hasKey("tank_db_username"));
    engine::LogCapture log;
    data->saveUserData();
    EXPECT_TRUE(log.contains("保存名称 坦克王"));
    data = load();
    EXPECT_EQ(data->getUserName(), "坦克王");
    EXPECT_FALSE(data->getSoundStatus());

    // Only exactly 1.0 is on.
    storeEncrypted("tank_db_sound", "0.5");
    EXPECT_FALSE(load()->getSoundStatus());
    storeEncrypted("tank_db_sound", "1.000000");
    EXPECT_TRUE(load()->getSoundStatus());
}

// One pair of stored totals, the current text and the older encrypted copy, with the values
// expected after loading.
struct TotalsCase {
    const char* what;
    const char* current;  // null: key absent
    const char* legacy;   // null: key absent
    int kills, deaths;
    float kda;
    int killsRank, deathsRank, rank;
};

TEST_F(UserDataTest, TotalsLoadFromTheTextOrASoundLegacyCopy) {
    // The six numbers are kills, deaths, kda, killsRank, deathsRank and rank. kda is worked out
    // again as kills / deaths, so "7&2&99" gives 3.5, and it is 0 without deaths. The older copy
    // is used when the current text is absent or too short, and only if it has all six numbers and
    // fewer than 99999 kills. Counters outside 0 to 999999 become 0 one by one, without spoiling
    // the rest.
    const TotalsCase cases[] = {
        {"a full text", "12&4&3&20&25&30&", nullptr, 12, 4, 3.0f, 20, 25, 30},
        {"kda recomputed", "7&2&99&1&1&1&", nullptr, 7, 2, 3.5f, 1, 1, 1},
        {"no deaths", "5&0&0&1&2&3", nullptr, 5, 0, 0.0f, 1, 2, 3},
        {"too short", "12&4", nullptr, 0, 0, 0.0f, 0, 0, 0},
        {"too short, legacy sound", "12&4", "9&3&0&4&5&6&", 9, 3, 3.0f, 4, 5, 6},
        {"absent, legacy sound", nullptr, "9&3&0&4&5&6&", 9, 3, 3.0f, 4, 5, 6},
        {"legacy too short", nullptr, "9&3&0&4&5", 0, 0, 0.0f, 0, 0, 0},
        {"legacy kills too high", nullptr, "99999&3&0&4&5&6&", 0, 0, 0.0f, 0, 0, 0},
        {"legacy kills at the limit", nullptr, "99998&2&0&4&5&6&", 99998, 2, 49999.0f, 4, 5, 6},
        {"legacy longer than a block", nullptr, "100&50&2&30&40&50&", 100, 50, 2.0f, 30, 40, 50},
        {"legacy of exactly a block", nullptr, "10&5&2&30&40&50&", 10, 5, 2.0f, 30, 40, 50},
        {"out-of-range counters", "-5&1000000&0&1000000&-1&7&", nullptr, 0, 0, 0.0f, 0, 0, 7},
        {"not numbers", "a&b&c&d&e&f&", nullptr, 0, 0, 0.0f, 0, 0, 0},
    };
    // Both arena modes follow the same rules under their own keys, so each case runs once for
    // each.
    const struct {
        const char* current;
        const char* legacy;
        bool timed;
    } modes[] = {{"tank_db_total_time_", "tank_db_total_timedata", true},
                 {"tank_db_total_normal_", "tank_db_total_normaldata", false}};
    for (const auto& mode : modes) {
        for (const TotalsCase& c : cases) {
            settings.reopen();
            // Both keys have to go: besides the values of the previous case, loading a sound older
            // copy writes the current key.
            settings.store()->deleteValueForKey(mode.current);
            settings.store()->deleteValueForKey(mode.legacy);
            if (c.current) {
                // The current form is plain text, while the older copy below is encrypted.
                settings.store()->setStringForKey(mode.current, c.current);
            }
            if (c.legacy) {
                storeEncrypted(mode.legacy, c.legacy);
            }
            UserData* data = load();
            const ResultData& totals = mode.timed ? data->getTimeTotals() : data->getNormalTotals();
            // The trace adds the key and the case to any failure below, since the checks
            // themselves print only numbers.
            SCOPED_TRACE(std::string(mode.current) + ": " + c.what);
            EXPECT_EQ(totals.kills, c.kills);
            EXPECT_EQ(totals.deaths, c.deaths);
            EXPECT_FLOAT_EQ(totals.kda, c.kda);
            EXPECT_EQ(totals.killsRank, c.killsRank);
            EXPECT_EQ(totals.deathsRank, c.deathsRank);
            EXPECT_EQ(totals.rank, c.rank);
        }
    }
}

TEST_F(UserDataTest, ASoundLegacyCopyMovesToThePlainKey) {
    storeEncrypted("tank_db_total_normaldata", "9&3&0&4&5&6&");
    storeEncrypted("tank_db_total_timedata", "1&1&0&1&1&1&");
    engine::LogCapture log;
    // The move happens during loading; no save method is called before the store is checked.
    load();
    // The text is moved unchanged, so it still says 0 for kda although 9 / 3 is 3. Loading works
    // the ratio out again, so the stale number does no harm.
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_normal_"), "9&3&0&4&5&6&");
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_time_"), "1&1&0&1&1&1&");
    EXPECT_TRUE(log.contains("UserData synchronization"));
    EXPECT_TRUE(log.contains("UserData::loadNormalData strData = 9&3&0&4&5&6&"));
    EXPECT_TRUE(log.contains("UserData::loadTimeData strData = 1&1&0&1&1&1&"));
}

TEST_F(UserDataTest, ABattleIsAddedToTheTotalsOfItsArenaMode) {
    // Timed totals start at 10 kills and 5 deaths. Normal totals start 9 kills below the 999999
    // limit, so that the second battle runs past it.
    settings.store()->setStringForKey("tank_db_total_time_", "10&5&2&3&4&5&");
    settings.store()->setStringForKey("tank_db_total_normal_", "999990&0&0&0&0&0&");
    UserData* data = load();

    // Clears what an earlier battle may have left in the result before the new one is added.
    data->getBattleResult().initRank();
    // Mode 1 goes to the timed totals. The other numbers are kills, deaths, killsRank, deathsRank
    // and rank, so the sums are 10 + 7 = 17, 5 + 2 = 7, 3 + 1 = 4, 4 + 2 = 6 and 5 + 3 = 8.
    data->addCalSingleUserData(1, 7, 2, 1, 2, 3);
    EXPECT_FLOAT_EQ(data->getBattleResult().kda, 3.5f);
    data->saveTotalUserData();
    // The stored kda is the sum of whole parts: the aggregate's 2 (recomputed as 10 / 5 on
    // load) plus the battle's 3.
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_time_"), "17&7&5&4&6&8&");

    // Mode 0 goes to the normal totals. 999990 + 20 is held at 999999, while the killsRank of
    // 1000000 counts as 0 and is not cut to the limit.
    data->addCalSingleUserData(0, 20, 0, 1000000, 1, 1);
    data->saveTotalUserData();
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_normal_"), "999999&0&0&0&1&1&");

    // Mode 2 belongs to neither total, so both texts must stay exactly as they were.
    data->addCalSingleUserData(2, 5, 5, 1, 1, 1);
    data->saveTotalUserData();
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_time_"), "17&7&5&4&6&8&");
    EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_normal_"), "999999&0&0&0&1&1&");

    data = load();
    EXPECT_EQ(data->getTimeTotals().kills, 17);
    // After a reload the ratio is 17 / 7, about 2.43, and not the 5 held in the stored text.
    EXPECT_FLOAT_EQ(data->getTimeTotals().kda, 17.0f / 7.0f);
}

TEST(UserDataRulesTest, CheckValidIntDataClampsOrZeroes) {
    // The valid range is 0 to 999999, both ends included. The flag matters only above it, where
    // the value becomes either 999999 or 0; a negative value is 0 either way.
    const struct {
        int value;
        bool zeroWhenInvalid;
        int expected;
    } cases[] = {
        {1000000, false, 999999}, {1000000, true, 0}, {-5, false, 0}, {-5, true, 0},
        {999999, true, 999999},   {0, false, 0},      {42, true, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkValidIntData(c.value, c.zeroWhenInvalid), c.expected)
            << c.value << (c.zeroWhenInvalid ? " zeroing" : " clamping");
    }
}

TEST(UserDataRulesTest, AwardStagesAreEveryFifth) {
    // This test has no fixture, so it sets up its own settings before it touches UserData.
    FreshSettings settings;
    UserData* data = UserData::getInstance();
    data->setCurLevel(15);
    // 10 passes and 12 fails while the current level stays at 15, so a positive argument is judged
    // by itself.
    EXPECT_TRUE(data->checkAwardLevel(10));
    EXPECT_FALSE(data->checkAwardLevel(12));
    EXPECT_TRUE(data->checkAwardLevel(0));
    data->setCurLevel(16);
    EXPECT_FALSE(data->checkAwardLevel(-1));
}

TEST(StatisticsTextTest, SplitReadsTheEndAsOneMoreSeparator) {
    // Text ending in a separator yields one extra 0, so the six numbers of a totals text come back
    // as seven. An empty or non-numeric piece reads as 0, and so even the empty text gives one
    // value.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1&2&", {1, 2, 0}}, {"1&2", {1, 2}},       {"", {0}},
        {"&", {0, 0}},       {"a&&-3", {0, 0, -3}}, {"12&4&3&20&25&30&", {12, 4, 3, 20, 25, 30, 0}},
    };
    for (const auto& [text, values] : cases) {
        EXPECT_EQ(splitIntList(text, '&'), values) << text;
    }
    // Each value is followed by a separator, the last one too. Splitting this text again would
    // therefore give 1, 0, 1 and an extra 0.
    EXPECT_EQ(joinIntList({1, 0, 1}, '&'), "1&0&1&");
    EXPECT_EQ(joinIntList({}, '&'), "");
}

TEST(ResultDataTest, InitRankKeepsOnlyTheModeAndTheGameOverFlag) {
    // Each field gets a value other than its cleared one, so a field that initRank missed would
    // show up below.
    ResultData result;
    result.kills = 3;
    result.kda = 1.5f;
    result.medal = 2;
    result.levelPassed = true;
    result.countdownSec = 40;
    result.gameMode = 2;
    result.gameOverFlag = true;
    result.initRank();
    EXPECT_EQ(result.kills, 0);
    EXPECT_EQ(result.kda, 0.0f);
    EXPECT_EQ(result.medal, 0);
    EXPECT_FALSE(result.levelPassed);
    EXPECT_EQ(result.countdownSec, 0);
    // The mode and the game-over flag have to outlive the reset, unlike the counters, the medal
    // and the countdown.
    EXPECT_EQ(result.gameMode, 2);
    EXPECT_TRUE(result.gameOverFlag);
}

}  // namespace
