/*
 * Runs one stage on top of BattleLayer, in one of two forms chosen by _awardLevel: collecting
 * crates or beating enemy tanks. gameStart() places the player and then fills _boxes or the enemy
 * list from the same map data; tick() watches for the end and reports it to the battle scene. The
 * collision overrides deal with crates before the base class sees the step, and updateKDA() adds
 * the player's kill score. doCalResult() rates that score against _enemyScoreTotal, so the total
 * has to be built while spawning.
 */
#include "level/LevelLayer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/SimpleAudio.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "level/LevelSceneDelegate.h"
#include "level/StageRating.h"
#include "utils/InfoBarNode.h"
#include "world/BoxObject.h"
#include "world/Bullet.h"
#include "world/LevelTank.h"
#include "world/TileMap.h"

namespace {

// ID 0 of the level-tank table is the player's own tank.
constexpr int kFirstEnemyKind = 1;

// The whole number a map property holds: an integer, a whole real, or the text of one.
bool readInteger(const engine::ValueMap& info, const char* key, int& out) {
    // On failure `out` keeps its old value, so callers have to test the result before using it.
    const engine::Value& value = engine::valueFor(info, key);
    switch (value.getType()) {
        case engine::Value::Type::INTEGER:
            out = value.asInt();
            return true;
        case engine::Value::Type::FLOAT: {
            const double real = value.asDouble();
            // The bound keeps the cast within int, since converting a larger or non-finite real is
            // undefined. The cast drops a fraction: 12.7 reads as 12.
            if (!std::isfinite(real) || std::fabs(real) > 1e9) {
                return false;
            }
            out = static_cast<int>(real);
            return true;
        }
        case engine::Value::Type::STRING: {
            const std::string text = value.asString();
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old error
            // would otherwise reject a good number.
            errno = 0;
            const long parsed = std::strtol(text.c_str(), &end, 10);
            // The whole text must be used up: "12" passes, while "12a" and an empty text fail.
            if (text.empty() || *end != '\0' || errno != 0 || parsed < -1000000000L ||
                parsed > 1000000000L) {
                return false;
            }
            out = static_cast<int>(parsed);
            return true;
        }
        default:
            return false;
    }
}

std::string describe(const engine::ValueMap& info) {
    std::string text;
    for (const auto& [key, value] : info) {
        text += (text.empty() ? "" : ", ") + key + "=" + value.asString();
    }
    return "{" + text + "}";
}

}  // namespace

LevelLayer* LevelLayer::create(BattleSceneDelegate* scene) {
    auto* layer = new LevelLayer(scene);
    return engine::autoreleased(layer, layer->init());
}

// The kind of stage is read once here, and the spawning, the end test and the result all go by the
// same answer.
LevelLayer::LevelLayer(BattleSceneDelegate* scene)
    : BattleLayer(scene), _awardLevel(UserData::getInstance()->checkAwardLevel(-1)) {}

void LevelLayer::gameStart() {
    SimpleAudio::getInstance()->playAudioBackgroundByType(AUDIO_GAME_START, 1.0f, false);
    // tick() does nothing until this is set.
    _gameStatus = kStatusRunning;
    _player = spawnTankUser(false, nullptr, kSpawnProtection);
    if (Tank* tank = getPlayerTank()) {
        showAsPlayer(tank);
        if (InfoBarNode* bar = tank->getInfoBar()) {
            bar->initLevelMode(true);
        }
    } else {
        engine::log("LevelLayer: stage %d has no tank for the player",
                    UserData::getInstance()->getCurLevel());
    }
    // The player is already placed at this point, so on an unusable map the camera still follows
    // the tank, but no enemies or crates are added and tick() stops short of the end test.
    if (!isPlayable()) {
        engine::log("LevelLayer: stage %d cannot be played: its map %s is unusable",
                    UserData::getInstance()->getCurLevel(),
                    _tileMap->getUnusableChunkFiles().front().c_str());
        return;
    }
    if (_awardLevel) {
        spawnBoxObjects();
    } else {
        spawnEnemyTankUser();
    }
}

bool LevelLayer::readObject(const engine::ValueMap& info, const char* what, bool needsType,
                            int& type, engine::Vec2& position) const {
    int x = 0, y = 0;
    // `type` is read first and may already be changed when x or y turns out to be missing;
    // `position` is written only on success. Crates pass needsType as false and their `type` stays
    // untouched.
    const bool typed = !needsType || readInteger(info, "type", type);
    if (typed && readInteger(info, "x", x) && readInteger(info, "y", y)) {
        position = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    // A position the map does not fully give would put the object anywhere, perhaps where
    // nobody can reach it and the stage could never end: leave it out.
    engine::log("LevelLayer: stage %d skips %s %s without %s",
                UserData::getInstance()->getCurLevel(), what, describe(info).c_str(),
                needsType ? "\"type\", \"x\" and \"y\"" : "\"x\" and \"y\"");
    return false;
}

void LevelLayer::spawnEnemyTankUser() {
    _enemyScoreTotal = 0;
    for (const engine::ValueMap& info : _tileMap->getEnemyInfosByLevelMode()) {
        int kind = 0;
        engine::Vec2 position;
        if (!readObject(info, "the enemy", true, kind, position)) {
            continue;
        }
        // Kind 0 and negative kinds are raised to 1, so a map entry cannot place the player's own
        // tank as an enemy.
        LevelTank* tank =
            spawnLevelTank(std::max(kind, kFirstEnemyKind), position, kSpawnProtection);
        if (tank == nullptr) {
            continue;
        }
        if (UserManager::getInstance()->createUser(tank, true) == nullptr) {
            // A tank nobody drives would stand there for good, and could still block a shot.
            engine::log("LevelLayer: no participant for the enemy at (%d, %d)",
                        static_cast<int>(position.x), static_cast<int>(position.y));
            // spawnLevelTank() put the tank in three places: the layer's list, the map and,
            // through its bar, the info layer. The bar is not a child of the tank, so it has to be
            // removed separately.
            unlistTank(tank);
            tank->getInfoBar()->removeFromParent();
            tank->removeFromParent();
            continue;
        }
        // Counted only once the tank has a participant, so a skipped entry does not raise the
        // total that the player's kill score is measured against.
        _enemyScoreTotal += tank->getScore();
        if (InfoBarNode* bar = tank->getInfoBar()) {
            bar->initLevelMode(false);
        }
    }
}

LevelTank* LevelLayer::spawnLevelTank(int levelTankId, const engine::Vec2& position,
                                      float protectSeconds) {
    LevelTank* tank = LevelTank::create(this, static_cast<unsigned>(levelTankId), protectSeconds);
    if (tank == nullptr) {
        return nullptr;
    }
    _tileMap->addMovingObject(tank);
    tank->setPosition(position);
    // Listing makes the tank known to the layer; a caller that gives it up again has to undo this
    // with unlistTank().
    listTank(tank);
    // The registry gives it the enemies' camp.
    tank->setCamp(MovingObject::kNoCamp);
    InfoBarNode* bar = InfoBarNode::create("", tank->getLife());
    _infoBarLayer->addChild(bar);
    bar->setPosition(position);
    tank->setInfoBar(bar);
    return tank;
}

void LevelLayer::spawnBoxObjects() {
    // Crates carry no kill score, so the total stays 0 in an award stage.
    _enemyScoreTotal = 0;
    // An award stage reads the same map entries as an enemy stage, but takes only their positions.
    for (const engine::ValueMap& info : _tileMap->getEnemyInfosByLevelMode()) {
        int unused = 0;
        engine::Vec2 position;
        if (!readObject(info, "the crate", false, unused, position)) {
            continue;
        }
        if (BoxObject* box = BoxObject::create(this)) {
            _tileMap->addMovingObject(box);
            _boxes.push_back(box);
            box->setPosition(position);
        }
    }
}

void LevelLayer::destroyBoxObject(Boxes::const_iterator position) {
    // The pointer is copied first because erasing below makes `position` invalid.
    BoxObject* box = *position;
    if (!box->getIsValid()) {
        return;
    }
    if (box->getOpenStatus() == BoxObject::kOpen) {
        // Only an open crate leaves the list and pays a coin. A closed one just gets destroy() and
        // stays listed, so the stage goes on until it has been collected. After an open crate the
        // caller's iterators are dead, and it must leave its loop.
        _boxes.erase(position);
        if (auto* hud = dynamic_cast<LevelSceneDelegate*>(_battleScene)) {
            // The crate's place is relative to this layer, which the camera moves; adding the
            // layer's position gives the point outside it, where the coin's flight starts.
            hud->animateAddCoinToUI(box->getPosition() + getPosition());
        }
        setCoin(getCoin() + 1);
    }
    box->destroy();
}

bool LevelLayer::isPlayable() const {
    return _tileMap != nullptr && _tileMap->getUnusableChunkFiles().empty();
}

void LevelLayer::tick(float dt) {
    if (_gameStatus != kStatusRunning) {
        return;
    }
    // Runs before the map is tested, so the view is kept up even when the stage cannot be played.
    tickCamera(dt);
    if (!isPlayable()) {
        return;
    }
    if (_awardLevel) {
        // Award stages end when the last crate is collected, and the participants are not ticked
        // in them.
        if (!_boxes.empty()) {
            return;
        }
    } else {
        UserManager::getInstance()->tick(dt);
        if (!isCleared()) {
            return;
        }
    }
    engine::log("游戏结束：胜利=========");
    // Set before the scene is told, so that the next tick returns at the top and the end is
    // reported once.
    _gameStatus = kStatusPlayerDown;
    _battleScene->onGameOver();
}

bool LevelLayer::isCleared() const {
    return _awardLevel ||
           (_player != nullptr && UserManager::getInstance()->getUsers().size() <= 1);
}

int LevelLayer::moveCollisionByTank(Tank* tank, const engine::Vec2& step) {
    if (tank->getIsValid()) {
        const engine::Vec2 cur = tank->getPosition();
        const engine::Vec2 next = cur + step;
        engine::Vec2 allowed = step;
        int flags = 0;
        for (auto it = _boxes.begin(); it != _boxes.end(); ++it) {
            // The first crate met decides the step and the base class is not asked. An open crate
            // is collected on contact; a closed one is left as it is, and its flags go back to the
            // caller.
            if ((*it)->getIsValid() && meetsInStep(tank, cur, next, *it, allowed, flags)) {
                if ((*it)->getOpenStatus() == BoxObject::kOpen) {
                    destroyBoxObject(it);
                }
                return flags;
            }
        }
    }
    return BattleLayer::moveCollisionByTank(tank, step);
}

int LevelLayer::moveCollisionByBullet(Bullet* bullet, const engine::Vec2& step) {
    const engine::Vec2 next = bullet->getPosition() + step;
    for (auto it = _boxes.begin(); it != _boxes.end(); ++it) {
        BoxObject* box = *it;
        // Open crates do not stop bullets, so a shot passes over a coin waiting to be collected.
        if (!box->getIsValid() || box->getOpenStatus() != BoxObject::kClosed) {
            continue;
        }
        const float reach = bullet->getCollisionR() + box->getCollisionR();
        // Compares squares to save a root, and touching counts as a hit: radii 30 and 50 give
        // 6400, which an offset of (48, 64) just meets with 2304 + 4096.
        if (reach * reach >= box->getPosition().distanceSquared(next)) {
            // The crate is closed here, so the call leaves the list and the iterator intact; the
            // bullet is then used up and no further crate is tested.
            destroyBoxObject(it);
            destroyBullet(bullet, true);
            return 0;
        }
    }
    return BattleLayer::moveCollisionByBullet(bullet, step);
}

void LevelLayer::updateKDA(unsigned killerUid, unsigned victimUid) {
    UserManager* users = UserManager::getInstance();
    User* killer = users->getUserByUID(killerUid);
    // Only the player's kills score. The null test comes first because _player can be null as
    // well, and two nulls would otherwise count as a match.
    if (killer == nullptr || killer != _player) {
        return;
    }
    User* victim = users->getUserByUID(victimUid);
    MovingObject* victimTank = victim != nullptr ? victim->getMovingObject() : nullptr;
    // The victim may have no record or no tank any more, and then the kill adds nothing.
    if (victimTank != nullptr && victimTank->getScore() >= 1) {
        _player->addScore(victimTank->getScore());
    }
}

void LevelLayer::tickPowerObject(float) {}

void LevelLayer::tickMedikitObject(float) {}

void LevelLayer::doCalResult() {
    UserData* save = UserData::getInstance();
    StagePlay play;
    play.stage = save->getCurLevel();
    play.enemyScoreTotal = _enemyScoreTotal;
    play.killScore = _player != nullptr ? _player->getScore() : 0;
    play.shotsFired = _shotsFired;
    play.hits = _hits;
    // A lost stage rates no health, and its tank, on its way out, is not read.
    const bool cleared = isCleared();
    const Tank* tank = cleared ? getPlayerTank() : nullptr;
    if (tank != nullptr && tank->getIsValid()) {
        play.life = tank->getLife();
        play.baseLife = tank->getBaseLife();
    }
    const StageRating rating = StageRating::rate(play);
    engine::log("totalScore = %d , curScore = %d", rating.total, rating.score);

    ResultData& result = save->getBattleResult();
    result.accuracyScore = rating.accuracyScore;
    result.healthScore = rating.healthScore;
    result.killScore = play.killScore;
    result.enemyScoreTotal = _enemyScoreTotal;
    result.levelScore = rating.score;
    // A lost stage still shows its scores, but returns before anything is unlocked or saved, so
    // its coins are not paid out either.
    if (!cleared) {
        result.levelPassed = false;
        return;
    }
    // Clearing stage 5 opens stage 6, and the last stage opens nothing beyond itself. The test
    // below only ever raises the mark, so replaying an early stage does not lock later ones.
    const int unlock = std::min(play.stage + 1, kStageCount);
    if (save->getUnlockLevel() < unlock) {
        save->setUnlockLevel(unlock);
    }
    static const char* const kMedalLog[] = {"", "========铜牌", "========银牌", "========金牌"};
    // The medal is used as an index, so the rating has to stay between 0, for none, and 3.
    engine::log("%s", kMedalLog[rating.medal]);
    result.medal = rating.medal;
    result.levelPassed = true;
    // The stage record and the coins are written inside one group, and the coins only when at
    // least one was collected.
    save->saveTogether([&] {
        save->saveLevelUserData(play.stage, rating.medal, rating.score);
        if (getCoin() >= 1) {
            result.coins = getCoin();
            save->addCoin(getCoin());
            save->saveCoinAndSkinData();
        }
    });
}
