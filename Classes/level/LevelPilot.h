#pragma once

#include <deque>

#include "engine/base/Vec2.h"

class LevelLayer;
class MovingObject;
class Tank;

// A bot in the player's seat of a stage, for headless runs and scenario tests. It plays as a
// player would, through the world's command entry that the joystick and the fire button use:
// it heads along the path grid for a place in line with the nearest enemy (or closed crate),
// turns and fires once the target stands in line with nothing unbreakable between, fires at
// whatever blocks its way, and drives into open crates to take them.
class LevelPilot {
public:
    explicit LevelPilot(LevelLayer* world) : _world(world) {}

    // One frame of play, before the world's tick.
    void drive(float dt);

    // What the pilot is after: the nearest live enemy tank, or on an award stage the nearest
    // crate; null when nothing is left.
    const MovingObject* pickTarget(const Tank* tank) const;
    // Whether a shot from `from` along an axis reaches `to`: in line within the tolerance, in
    // reach, and no steel between (bricks break under fire).
    bool inLineOfFire(const engine::Vec2& from, const engine::Vec2& to, float reach) const;

    // Open ground in line with `target`, in reach, nearest the tank, for a tank to stand and
    // shoot from; the target itself when there is none.
    engine::Vec2 firingSpot(const Tank* tank, const engine::Vec2& target, float reach) const;
    // No tile that blocks within the square of `halfSize` around `centre`, inside the field.
    bool isOpenGround(const engine::Vec2& centre, float halfSize) const;

private:
    // Leaves a target it gets nowhere near for another one, for a while.
    void keepTrackOfProgress(const Tank* tank, const MovingObject* target, float dt);
    // Turns to face `target` and fires once the turn is done.
    void aimAndFire(Tank* tank, const engine::Vec2& target);
    // Moves one frame along the route towards `goal`, planning it when due.
    void travel(Tank* tank, const engine::Vec2& goal, float dt);
    bool move(const engine::Vec2& towards, float dt);
    void fire();

    LevelLayer* _world;
    std::deque<engine::Vec2> _route;  // cell centres still to reach
    engine::Vec2 _routeGoal;
    float _replanTimer = 0.0f;
    float _stuckTime = 0.0f;
    float _detourTime = 0.0f;
    engine::Vec2 _detour;
    int _detours = 0;  // in a row, without getting anywhere between
    engine::Vec2 _lastPosition;
    // The target being pursued, the nearest the tank came to it and for how long since; and
    // the one left for a while (compared only, never read).
    const MovingObject* _pursued = nullptr;
    float _closest = 0.0f;
    float _pursuitTime = 0.0f;
    const MovingObject* _avoided = nullptr;
    float _avoidTime = 0.0f;
};
