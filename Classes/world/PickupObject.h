#pragma once

#include <string>

#include "world/MovingObject.h"

namespace engine {
class Sprite;
}
class WorldOwner;

// What pickups and crates share: one picture, a collision circle from its width, and a short
// moment after placing before it can be collected, so a pickup dropped under a tank is not
// taken in the same instant.
class PickupObject : public MovingObject {
public:
    using MovingObject::destroy;
    using MovingObject::setPosition;
    // Tells the owner, wherever the move comes from (a pop-out's action among them).
    void setPosition(const engine::Vec2& position) override;
    // Collected or expired: gone from the map.
    virtual void destroy();
    // Called once a frame by the arena; most pickups keep no time.
    virtual void tick(float /*dt*/) {}

    WorldOwner* getOwner() const { return _owner; }
    engine::Sprite* getSprite() const { return _sprite; }

protected:
    PickupObject(WorldOwner* owner, eMOType type);

    // Shows `frame` at `scale`, sizes the object after it and makes it collectable after
    // `collectDelay` seconds.
    bool initPicture(const std::string& frame, float scale, float collectDelay);

    WorldOwner* _owner;
    engine::Sprite* _sprite = nullptr;
};

// An experience pickup; enough of them raise a tank's level.
class PowerObject : public PickupObject {
public:
    static PowerObject* create(WorldOwner* owner);
    bool init() override;

protected:
    explicit PowerObject(WorldOwner* owner) : PickupObject(owner, MO_ITEM) {}
};

// A health pack.
class MedikitObject : public PickupObject {
public:
    static MedikitObject* create(WorldOwner* owner);
    bool init() override;

protected:
    explicit MedikitObject(WorldOwner* owner) : PickupObject(owner, MO_ITEM) {}
};
