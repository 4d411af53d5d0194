/*
 * Sets up an enemy tank from one row of the level-tank table. The constructor picks the row and
 * takes level and score from it; initData passes the row's skin on to initSkin, which dresses the
 * body.
 */
#include "world/LevelTank.h"

#include <cstdio>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "utils/AnimationUtil.h"
#include "utils/SpriteWithHue.h"

namespace {

// Every enemy body is drawn at this picture level.
constexpr int kEnemyPictureLevel = 3;
// ID 0 is the player's own tank in level mode; every other row is an enemy kind.
constexpr unsigned kLevelPlayerId = 0;

const _TankProperty* firstEnemyRow() {
    DataManager* data = DataManager::getInstance();
    const _TankProperty* row = nullptr;
    for (unsigned i = 0; (row = data->getLevelTankProperty(i)) != nullptr; ++i) {
        if (row->ID != kLevelPlayerId) {
            return row;
        }
    }
    // Without an enemy row, row 0 serves whatever its ID; an empty table gives null.
    return data->getLevelTankProperty(0);
}

}  // namespace

LevelTank* LevelTank::create(WorldOwner* owner, unsigned levelTankId, float spawnInvincibleTime) {
    auto* tank = new LevelTank(owner, levelTankId, spawnInvincibleTime);
    // The row is tested before init because initData reads its skin without a check of its own.
    return engine::autoreleased(tank, tank->_property && tank->init());
}

LevelTank::LevelTank(WorldOwner* owner, unsigned levelTankId, float spawnInvincibleTime)
    : Tank(owner, -1, 1, spawnInvincibleTime), _levelTankId(levelTankId) {
    _property = DataManager::getInstance()->getLevelTankPropertyById(levelTankId);
    if (!_property) {
        // A hand-edited map may name a kind that the table lacks.
        engine::log("LevelTank: no level tank %u, using the first enemy row", levelTankId);
        _property = firstEnemyRow();
    }
    if (_property) {
        setObjLevel(_property->Lv);
        setScore(_property->score);
    }
}

void LevelTank::initData(int level) {
    setObjLevel(level);
    _skinIndex = _property->skin;
    normaliseSkin();
    initSkin();
}

void LevelTank::initSkin() {
    applyRecord();
    setIsGrind(false);
    // A tank that already has a body keeps it and only has its tracks reset, so initSkin can run
    // again without adding a second body.
    if (_body) {
        resetTrackAnimation();
    } else {
        createBody();
    }
    fitToBody();
}

engine::Animate* LevelTank::makeTrackPass() const {
    return AnimationUtil::getEnemyTankMoveAction(_skinIndex);
}

std::string LevelTank::bodyFrameName() const {
    char name[64];
    // Skin 2 gives "e2_3_1.png", whatever the tank's level.
    snprintf(name, sizeof name, "e%d_%d_1.png", _skinIndex, kEnemyPictureLevel);
    return name;
}
