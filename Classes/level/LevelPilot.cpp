#include "level/LevelPilot.h"

#include <cmath>
#include <limits>

#include "arena/BattleLayer.h"
#include "engine/base/Random.h"
#include "level/LevelLayer.h"
#include "world/BoxObject.h"
#include "world/Tank.h"
#include "world/TileKind.h"
#include "world/TileMap.h"

using engine::Vec2;

namespace {

constexpr float kCell = TileMap::kCellSize;
constexpr float kTile = 30.0f;
// A shot fired from within this of the target's axis still meets it: a tank is about 90 wide
// and a crate 64.
constexpr float kInLine = 24.0f;
// Shots are aimed only at what lies well inside their reach.
constexpr float kReachShare = 0.9f;
constexpr float kReplanSeconds = 1.0f;
constexpr float kWaypointReach = 20.0f;
// Staying put this long while ordered to move starts a short detour.
constexpr float kStuckSeconds = 0.8f;
constexpr float kDetourSeconds = 0.6f;
constexpr float kBarelyMoved = 1.0f;
// A tank covers some 7 pixels a frame: sliding for less than that would only shake it.
constexpr float kSlideAtLeast = 10.0f;
constexpr float kCommandDt = 0.017f;
// A target not come a cell nearer in this long is left for another one for a while.
constexpr float kPursuitSeconds = 8.0f;
constexpr float kAvoidSeconds = 15.0f;
constexpr float kAvoidedPenalty = 1e12f;
// How far from a crate the pilot looks for a place to shoot it from.
constexpr float kSpotDistances[] = {150.0f, 210.0f, 270.0f};

// The joystick's sense: a tank travels (and faces) against the vector it is given.
Vec2 stickFor(const Vec2& travel) {
    return Vec2(-travel.x, -travel.y);
}

// The axis of `v` that matters most, as a unit vector.
Vec2 mainAxis(const Vec2& v) {
    if (std::fabs(v.x) > std::fabs(v.y)) {
        return Vec2(v.x < 0 ? -1.0f : 1.0f, 0.0f);
    }
    return Vec2(0.0f, v.y < 0 ? -1.0f : 1.0f);
}

}  // namespace

const MovingObject* LevelPilot::pickTarget(const Tank* tank) const {
    const MovingObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    auto consider = [&](const MovingObject* object) {
        float distance = object->getPosition().distanceSquared(tank->getPosition());
        if (object == _avoided) {
            distance += kAvoidedPenalty;  // only when nothing else is left
        }
        if (object->getIsValid() && distance < best) {
            best = distance;
            nearest = object;
        }
    };
    if (_world->isAwardLevel()) {
        for (const BoxObject* box : _world->getBoxes()) {
            consider(box);
        }
    } else {
        for (const Tank* other : _world->getTanks()) {
            if (other != tank && !other->checkCamp(tank)) {
                consider(other);
            }
        }
    }
    return nearest;
}

bool LevelPilot::inLineOfFire(const Vec2& from, const Vec2& to, float reach) const {
    const Vec2 d = to - from;
    float length = 0.0f;
    if (std::fabs(d.x) <= kInLine) {
        length = std::fabs(d.y);
    } else if (std::fabs(d.y) <= kInLine) {
        length = std::fabs(d.x);
    } else {
        return false;
    }
    if (length > reach) {
        return false;
    }
    TileMap* map = _world->getTileMap();
    engine::TMXLayer* ground = map->getTerrainLayer(0);
    const Vec2 along = mainAxis(d);
    for (float s = 0.0f; s < length; s += kTile / 2) {
        const Vec2 at = from + along * s;
        const int column = static_cast<int>(std::floor(at.x / kTile));
        const int row = map->getChunkTilesH() - 1 - static_cast<int>(std::floor(at.y / kTile));
        if (map->checkTiled(ground, column, row) == TK_SOLID) {
            return false;
        }
    }
    return true;
}

void LevelPilot::drive(float dt) {
    Tank* tank = _world->getPlayerTank();
    if (tank == nullptr || _world->getGameStatus() != BattleLayer::kStatusRunning) {
        return;
    }
    const MovingObject* target = pickTarget(tank);
    if (target == nullptr) {
        _world->doCommand(CMD_STOP, Vec2::zero(), dt);
        return;
    }
    keepTrackOfProgress(tank, target, dt);
    const auto* box = dynamic_cast<const BoxObject*>(target);
    const bool toShoot = box == nullptr || box->getOpenStatus() == BoxObject::kClosed;
    const float reach = static_cast<float>(tank->getBulletRadius()) * kReachShare;
    if (toShoot && inLineOfFire(tank->getPosition(), target->getPosition(), reach)) {
        aimAndFire(tank, target->getPosition());
        return;
    }
    // What is to be shot stops a tank that runs into it, so the way leads to a place in line
    // with it instead; an open crate is driven into.
    travel(tank, toShoot ? firingSpot(tank, target->getPosition(), reach) : target->getPosition(),
           dt);
}

Vec2 LevelPilot::firingSpot(const Tank* tank, const Vec2& target, float reach) const {
    Vec2 best = target;
    float bestDistance = std::numeric_limits<float>::max();
    for (float distance : kSpotDistances) {
        for (const Vec2& axis : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            const Vec2 spot = target + axis * distance;
            const float away = spot.distance(tank->getPosition());
            if (away < bestDistance && isOpenGround(spot, tank->getCollisionR()) &&
                inLineOfFire(spot, target, reach)) {
                best = spot;
                bestDistance = away;
            }
        }
    }
    return best;
}

bool LevelPilot::isOpenGround(const Vec2& centre, float halfSize) const {
    TileMap* map = _world->getTileMap();
    const engine::Size field = map->getMapSize();
    if (centre.x - halfSize < 0 || centre.y - halfSize < 0 || centre.x + halfSize > field.width ||
        centre.y + halfSize > field.height) {
        return false;
    }
    engine::TMXLayer* ground = map->getTerrainLayer(0);
    for (float x = centre.x - halfSize; x <= centre.x + halfSize; x += kTile / 2) {
        for (float y = centre.y - halfSize; y <= centre.y + halfSize; y += kTile / 2) {
            const int column = static_cast<int>(std::floor(x / kTile));
            const int row = map->getChunkTilesH() - 1 - static_cast<int>(std::floor(y / kTile));
            if (map->checkTiled(ground, column, row) != 0) {
                return false;
            }
        }
    }
    return true;
}

void LevelPilot::keepTrackOfProgress(const Tank* tank, const MovingObject* target, float dt) {
    _avoidTime -= dt;
    if (_avoidTime <= 0.0f) {
        _avoided = nullptr;
    }
    const float distance = target->getPosition().distance(tank->getPosition());
    if (target != _pursued || distance < _closest - kCell) {
        _pursued = target;
        _closest = distance;
        _pursuitTime = 0.0f;
        return;
    }
    _pursuitTime += dt;
    if (_pursuitTime > kPursuitSeconds) {
        // Getting nowhere near it: another target for a while, from wherever the tank is now.
        _avoided = target;
        _avoidTime = kAvoidSeconds;
        _pursued = nullptr;
        _route.clear();
    }
}

void LevelPilot::aimAndFire(Tank* tank, const Vec2& target) {
    _world->doCommand(CMD_TURN, stickFor(mainAxis(target - tank->getPosition())), kCommandDt);
    fire();
}

void LevelPilot::fire() {
    _world->doCommand(CMD_FIRE, Vec2::zero(), kCommandDt);
}

void LevelPilot::travel(Tank* tank, const Vec2& goal, float dt) {
    const Vec2 position = tank->getPosition();
    _replanTimer -= dt;
    if (_route.empty() || _replanTimer <= 0.0f || goal.distance(_routeGoal) > kCell) {
        _route.clear();
        for (const Vec2& cell : _world->getTileMap()->findPath(position, goal)) {
            _route.push_back(cell * kCell + Vec2(kCell / 2, kCell / 2));
        }
        // The last cell's centre gives way to the goal itself.
        if (!_route.empty()) {
            _route.pop_back();
        }
        _route.push_back(goal);
        _routeGoal = goal;
        _replanTimer = kReplanSeconds;
    }
    while (_route.size() > 1 && _route.front().distance(position) < kWaypointReach) {
        _route.pop_front();
    }

    bool blocked = false;
    if (_detourTime > 0.0f) {
        _detourTime -= dt;
        if (move(_detour, dt)) {
            fire();  // boxed in: shoot a way out
        }
    } else {
        blocked = move(_route.front() - position, dt);
        if (blocked) {
            fire();  // what stops the tank may be a wall that breaks
            // A tank is wider than a path cell: held up near a waypoint it takes the next.
            if (_route.size() > 1 && _route.front().distance(position) < kCell) {
                _route.pop_front();
            }
        }
    }

    // Held up, or going nowhere: off to one side for a moment, then a fresh route from wherever
    // that leads.
    const bool moved = tank->getPosition().distance(_lastPosition) > kBarelyMoved;
    _lastPosition = tank->getPosition();
    _stuckTime = blocked || !moved ? _stuckTime + dt : 0.0f;
    if (moved && !blocked) {
        _detours = 0;
    }
    if (_stuckTime > kStuckSeconds) {
        // Each detour in a row tries another way: either side first, then back, then ahead.
        const Vec2 ahead = mainAxis(_route.front() - position);
        const Vec2 ways[] = {Vec2(ahead.y, ahead.x), Vec2(-ahead.y, -ahead.x), -ahead, ahead};
        const int first = engine::random(0, 1);
        _detour = ways[_detours < 2 ? (first + _detours) % 2 : _detours % 4];
        ++_detours;
        _detourTime = kDetourSeconds;
        _stuckTime = 0.0f;
        _replanTimer = 0.0f;
    }
}

bool LevelPilot::move(const Vec2& towards, float dt) {
    if (towards == Vec2::zero()) {
        return false;
    }
    const Vec2 main = mainAxis(towards);
    if (!_world->doCommand(CMD_MOVE, stickFor(main), dt)) {
        return false;
    }
    // Held up along the main axis: slide along the other one while it still has a good way to
    // go, so that a corner the route cuts is rounded.
    const Vec2 other = main.x != 0.0f ? Vec2(0.0f, towards.y) : Vec2(towards.x, 0.0f);
    if (std::fabs(other.x) + std::fabs(other.y) > kSlideAtLeast) {
        _world->doCommand(CMD_MOVE, stickFor(mainAxis(other)), dt);
    }
    return true;
}
