#include "world/Bullet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "data/DataManager.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "utils/AnimationUtil.h"
#include "world/FramePicture.h"
#include "world/Heading.h"
#include "world/WorldOwner.h"

namespace {

// The in-flight pictures' names, each made once: a battle shows them thousands of times.
const std::string& ordinaryFrameName(int level) {
    static std::map<int, std::string> names;
    const int picture = AnimationUtil::getSkinLvID(level);
    auto found = names.find(picture);
    if (found == names.end()) {
        char name[48];
        snprintf(name, sizeof name, "game_tank_bullet_lv%d.png", picture);
        found = names.emplace(picture, name).first;
    }
    return found->second;
}

const std::string& flightFrameName(EBulletType type, int level) {
    static const std::string boom = "b_game_boom.png";
    static const std::string twin = "b_game_double.png";
    static const std::string laser = "b_game_laser.png";
    switch (type) {
        case BULLET_BOOM:
            return boom;
        case BULLET_DOUBLE:
            return twin;
        case BULLET_LASER:
            return laser;
        default:
            return ordinaryFrameName(level);
    }
}

}  // namespace

Bullet* Bullet::create(WorldOwner* owner, int level, EBulletType type) {
    auto* bullet = new Bullet(owner, level, type);
    return engine::autoreleased(bullet, bullet->init());
}

Bullet::Bullet(WorldOwner* owner, int level, EBulletType type) : _bulletType(type), _owner(owner) {
    setMOType(MO_BULLET);
    setObjLevel(level);
}

bool Bullet::initAgain(int level, EBulletType type) {
    setObjLevel(level);
    _bulletType = type;
    _lastRotation = 0.0f;
    setPosition(0.0f, 0.0f);
    setRotation(0.0f);
    return init();
}

bool Bullet::init() {
    if (!engine::Node::init()) {
        return false;
    }
    DataManager* data = DataManager::getInstance();
    // A level below 1 shoots like level 1, as its tank drives like one.
    _property = data->getTankProperty(static_cast<unsigned>(std::max(getObjLevel(), 1) - 1));
    const _LevelProperty* game = data->getLevelProperty(0);
    if (!_property || !game) {
        return false;
    }
    _speed = static_cast<float>(game->bulletSpeed) * _property->bulletSpeedScale;
    _velocity = engine::Vec2(0.0f, _speed);
    // The record's radius is the range in pixels.
    _lifeTime = static_cast<float>(_property->bulletRadius) / _speed;
    _attValue = _property->bulletPower;

    const std::string& frame = flightFrameName(_bulletType, getObjLevel());
    // One flown before would keep its old picture where a new one would not be made.
    if (_sprite && !engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        engine::logError("Bullet: no sprite frame named %s", frame.c_str());
        return false;
    }
    _sprite = showFrame(this, _sprite, frame);
    if (!_sprite) {
        return false;
    }
    const engine::Size picture = _sprite->getContentSize();
    setContentSize(engine::Size(picture.width + 15.0f, picture.height));
    if (_bulletType == BULLET_LASER) {
        // Doubled after the range became a life time, so the laser also reaches twice as far.
        _speed *= 2.0f;
        _velocity = engine::Vec2(0.0f, _speed);
        _sprite->setScaleY(2.0f);
        _sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        setContentSize(engine::Size(picture.width + 20.0f, picture.height * 2.0f));
    } else {
        // It may have flown as a laser before.
        _sprite->setScaleY(1.0f);
        _sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    setCollisionR(picture.width + 10.0f);
    setIsValid(true);
    scheduleUpdate();
    return true;
}

void Bullet::tick(float dt) {
    if (!getIsValid()) {
        return;
    }
    _lifeTime = std::max(_lifeTime - dt, 0.0f);
    if (getRotation() != _lastRotation) {
        _lastRotation = getRotation();
        _velocity = headingOf(_lastRotation) * _speed;
    }
    if (_owner) {
        _owner->moveCollisionByBullet(this, _velocity * dt);
    }
}

engine::Rect Bullet::getBoxRect() const {
    engine::Size size = getContentSize();
    if (static_cast<int>(getRotation()) % 180 != 0) {
        std::swap(size.width, size.height);
    }
    const engine::Vec2& at = getPosition();
    return engine::Rect(at.x - size.width / 2.0f, at.y - size.height / 2.0f, size.width,
                        size.height);
}

void Bullet::destroy(bool removeNow) {
    if (!getIsValid()) {
        return;
    }
    setIsValid(false);
    unscheduleUpdate();
    if (removeNow) {
        // A bullet is often destroyed from inside its own tick: keep it alive to the frame's
        // end.
        retain();
        autorelease();
        removeFromParent();
    }
}
