#pragma once

#include <functional>
#include <string>

#include "app/BulletType.h"
#include "data/EncryptValue.h"
#include "data/ResultData.h"

// Counters kept between 0 and this (kills, deaths, rank sums).
constexpr int kMaxCounter = 999999;
constexpr int kStageCount = 40;
constexpr int kSkinCount = 7;

// `value` when it is a valid counter; otherwise 0 when `zeroWhenInvalid` or the value is
// negative, else the largest counter.
int checkValidIntData(int value, bool zeroWhenInvalid);

// Everything the player keeps between runs, in the engine's settings store under keys
// "tank_db_...". Coins, ammunition, skins and the sound switch are stored encrypted; the rest
// in plain form. Nothing is written on its own: each feature calls the writer of what it
// changed.
class UserData {
public:
    static UserData* getInstance();
    virtual ~UserData() = default;

    // Reads everything from the settings store.
    void init();

    virtual const std::string& getUserName() const { return _userName; }
    virtual void setUserName(const std::string& name) { _userName = name; }
    virtual int getCurLevel() const { return _curLevel; }
    virtual void setCurLevel(int level) { _curLevel = level; }
    virtual int getUnlockLevel() const { return _unlockLevel; }
    virtual void setUnlockLevel(int level) { _unlockLevel = level; }

    int getCoin() const { return _coin.getValue(); }
    void setCoin(int coins) { _coin.setValue(coins); }
    void addCoin(int coins) { _coin.offset(coins); }
    // A kind outside EBulletType counts 0 and cannot be changed.
    int getBulletCount(EBulletType type) const;
    void setBulletCount(EBulletType type, int count);
    void addBulletCount(EBulletType type, int count);
    bool getSoundStatus() const { return _soundStatus == 1.0f; }
    // Stores the switch at once; off holds every sound, on lets held sounds go on.
    void setSoundStatus(bool on);

    // The skin resource number in use.
    int getCurSkin() const { return _curSkin; }
    void setCurSkin(int skinResID) { _curSkin = skinResID; }
    // 1 (or more) when the skin is owned; 0 for numbers outside 0..6.
    int getOwnedSkin(int skinResID) const;
    void setOwnedSkin(int skinResID, int owned);
    // Best medal (0 none, 1 to 3) and best score of a stage 1..40; 0 for other numbers.
    int getLevelStar(int stage) const;
    int getLevelScore(int stage) const;

    ResultData& getBattleResult() { return _battleResult; }
    const ResultData& getNormalTotals() const { return _normalTotals; }
    const ResultData& getTimeTotals() const { return _timeTotals; }
    int getGameOverCounter() const { return _gameOverCounter; }
    void setGameOverCounter(int count) { _gameOverCounter = count; }

    // Runs `saves` (the writers below) as one write to the store: a crash part way keeps all of
    // them or none, so a purchase never keeps the coins spent without the goods, nor a result
    // its stage without its coins.
    void saveTogether(const std::function<void()>& saves);
    // Sound switch and name.
    void saveUserData();
    void saveCoin();
    void saveBulletCount();
    // In one write: coins, the skin in use and the skins owned.
    void saveCoinAndSkinData();
    // After a cleared stage: the progress, and the best medal and score of that stage.
    void saveLevelUserData(int level, int medal, int score);
    // Adds the last battle to the totals of its arena mode and writes them.
    void saveTotalUserData();
    void saveTimeData();
    void saveNormalData();

    void addCalSingleUserData(int gameMode, int kills, int deaths, int killsRank, int deathsRank,
                              int rank);
    // Every fifth stage is an award stage; 0 or less asks about the current stage.
    bool checkAwardLevel(int level) const;

    // Encrypted values: the text form of the value, under the save key.
    void saveVariables(int value, const std::string& key);
    void saveVariables(float value, const std::string& key);
    void saveVariables(const std::string& text, const std::string& key);
    int getIntVariables(const std::string& key, int defaultValue);
    float getFloatVariables(const std::string& key, float defaultValue);
    std::string getStringVariables(const std::string& key, const std::string& defaultValue);

private:
    UserData() = default;

    void loadTimeData();
    void loadNormalData();
    void loadLevelUserData();
    void loadCoinAndSkinData();

    std::string _userName;
    int _curLevel = 1;
    int _unlockLevel = 1;
    float _soundStatus = 1.0f;
    EncryptValue _coin;
    EncryptValue _bulletCounts[kBulletTypeCount];
    int _curSkin = 0;
    int _ownedSkins[kSkinCount] = {};
    int _levelStars[kStageCount] = {};
    int _levelScores[kStageCount] = {};
    ResultData _battleResult;
    ResultData _normalTotals;
    ResultData _timeTotals;
    int _gameOverCounter = 0;
};
