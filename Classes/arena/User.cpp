/*
 * Keeps one participant's ammunition and works out the kill ratio. Rounds lie in two tables
 * indexed by bullet type, owned and picked up; a shot draws on their sum through useBullet, which
 * resets the selection through checkValidBulletType once a special type runs out.
 */
#include "arena/User.h"

namespace {

// Guards the table indexes: other types read as 0 and are not written.
bool isBulletType(EBulletType type) {
    return type >= BULLET_ORDINARY && type < kBulletTypeCount;
}

}  // namespace

User* User::create() {
    return engine::autoreleased(new User(), true);
}

void User::tick(float /*dt*/) {}

float User::calBattleKDA() {
    float kda;
    if (_deaths == 0) {
        kda = static_cast<float>(_kills);
    } else if (_kills == 0) {
        kda = static_cast<float>(-_deaths);
    } else {
        // 7 kills and 2 deaths return 3.5 and store 3.
        kda = static_cast<float>(static_cast<double>(_kills) / static_cast<double>(_deaths));
    }
    setKDA(static_cast<int>(kda));
    return kda;
}

int User::getBulletCount(EBulletType type) const {
    return getOwnerBulletCount(type) + getTempBulletCount(type);
}

int User::getOwnerBulletCount(EBulletType type) const {
    return isBulletType(type) ? _ownerBulletCount[type] : 0;
}

void User::setOwnerBulletCount(EBulletType type, int count) {
    if (isBulletType(type)) {
        _ownerBulletCount[type] = count;
    }
}

int User::getTempBulletCount(EBulletType type) const {
    return isBulletType(type) ? _tempBulletCount[type] : 0;
}

void User::addTempBulletCount(EBulletType type, int count) {
    if (isBulletType(type)) {
        _tempBulletCount[type] += count;
    }
}

bool User::checkValidBulletType(EBulletType type) {
    // Types below BULLET_BOOM need no rounds.
    if (type < BULLET_BOOM || getBulletCount(type) > 0) {
        return true;
    }
    setCurBulletType(BULLET_ORDINARY);
    return false;
}

bool User::useBullet() {
    const EBulletType type = getCurBulletType();
    if (type <= BULLET_ORDINARY) {
        return true;
    }
    if (!checkValidBulletType(type)) {
        return false;
    }
    if (_tempBulletCount[type] >= 1) {
        --_tempBulletCount[type];
    } else {
        --_ownerBulletCount[type];
    }
    // Checked again after spending, so that the selection falls back now and not at the next shot.
    checkValidBulletType(type);
    return true;
}
