#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "utils/ReusedWait.h"
#include "world/MovingObject.h"

namespace engine {
class Action;
class MoveTo;
class Sprite;
}  // namespace engine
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
    // Pops out from where it stands to `target` over `seconds`, growing to its size with an
    // overshoot (ActionUtil::actionScaleInAndMove without a delay), by an action kept to pop
    // out again.
    void popOutTo(const engine::Vec2& target, float seconds);
    // A spent pickup, off the map, made what its kind's create would make.
    bool initAgain();

    WorldOwner* getOwner() const { return _owner; }
    engine::Sprite* getSprite() const { return _sprite; }

protected:
    PickupObject(WorldOwner* owner, eMOType type);

    // Shows `frame` at `scale`, sizes the object after it and makes it collectable after
    // `collectDelay` seconds.
    bool initPicture(const std::string& frame, float scale, float collectDelay);

    WorldOwner* _owner;
    engine::Sprite* _sprite = nullptr;

private:
    ReusedWait _collectable{[this] { setIsValid(true); }};
    engine::Retained<engine::Action> _popOut;
    engine::MoveTo* _popOutMove = nullptr;
    float _popOutSeconds = 0.0f;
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
