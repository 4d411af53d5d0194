#pragma once

#include <cstddef>

#include "app/BulletType.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "world/MovingObject.h"

namespace engine {
class Sprite;
}
class WorldOwner;
struct _TankProperty;

// One shot in flight. It flies straight the way it points; its world layer moves it, resolves
// what it hits and destroys it.
class Bullet : public MovingObject {
public:
    static Bullet* create(WorldOwner* owner, int level, EBulletType type);

    bool init() override;
    // A spent bullet, off the map, made what Bullet::create would make of `level` and `type`.
    bool initAgain(int level, EBulletType type);
    void update(float dt) override { tick(dt); }
    // Stops it; with `removeNow` it also leaves the map at once.
    void destroy(bool removeNow) override;

    virtual int getAttValue() const { return _attValue; }
    virtual void setAttValue(int value) { _attValue = value; }
    virtual EBulletType getBulletType() const { return _bulletType; }
    virtual void setBulletType(EBulletType type) { _bulletType = type; }
    // Seconds of flight left.
    virtual float getLifeTime() const { return _lifeTime; }
    virtual void setLifeTime(float seconds) { _lifeTime = seconds; }

    void tick(float dt);
    // The hit box in world space, centred on the position (also for the laser, whose picture
    // reaches forward); turned with sideways shots.
    engine::Rect getBoxRect() const;

    // Where its world keeps it among the bullets in flight, so that taking it off needs no
    // search; kUnlisted when it is not kept.
    static constexpr size_t kUnlisted = ~size_t{0};
    size_t getListIndex() const { return _listIndex; }
    void setListIndex(size_t index) { _listIndex = index; }

    float getSpeed() const { return _speed; }
    const engine::Vec2& getVelocity() const { return _velocity; }
    const _TankProperty* getProperty() const { return _property; }
    engine::Sprite* getSprite() const { return _sprite; }

protected:
    Bullet(WorldOwner* owner, int level, EBulletType type);

private:
    int _attValue = 0;
    EBulletType _bulletType;
    float _lifeTime = 2.0f;
    const _TankProperty* _property = nullptr;
    WorldOwner* _owner;
    engine::Sprite* _sprite = nullptr;
    float _speed = 0.0f;
    float _lastRotation = 0.0f;
    engine::Vec2 _velocity;
    size_t _listIndex = kUnlisted;
};
