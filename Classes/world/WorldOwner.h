#pragma once

#include <cstdint>

#include "app/GameMode.h"
#include "engine/base/Vec2.h"

class Bullet;
class PickupObject;
class Tank;

// What the objects on the map ask of the world layer that owns them: to check and perform each
// of their steps, to fire, which mode the battle plays, and how loud a sound is where they are.
// The battle's layer implements it, so the map and its objects never see the battle above.
class WorldOwner {
public:
    // Check one step of a tank or bullet against everything else, perform what is allowed of
    // it and return the HIT_* sides that stopped it (0: the step was free).
    virtual int moveCollisionByTank(Tank* tank, const engine::Vec2& step) = 0;
    virtual int moveCollisionByBullet(Bullet* bullet, const engine::Vec2& step) = 0;
    // A shot of the owner's selected ammunition (two bullets for the double kind).
    virtual Bullet* spawnBullet(unsigned uid, int level, const engine::Vec2& position,
                                float rotation, uint64_t camp) = 0;
    virtual EGameMode getGameMode() const = 0;
    // How loud a sound at this place is for the player: 1 at the player, 0 out of hearing.
    virtual float getSoundVolume(const engine::Vec2& position) const = 0;
    // After a pickup changed its place, for an owner that keeps them by place.
    virtual void pickupMoved(PickupObject* /*pickup*/) {}
    // After a tank changed its place or its size, for an owner that keeps them by place.
    virtual void tankMoved(Tank* /*tank*/) {}

protected:
    ~WorldOwner() = default;
};
