#include "ai/EnemyAI.h"

#include <array>
#include <iterator>

#include "arena/BattleLayer.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/UserManager.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "world/PickupObject.h"
#include "world/TileMap.h"

namespace {

// A waypoint closer than this counts as reached.
constexpr float kWaypointReach = 60.0f;
constexpr float kCellPixels = TileMap::kTileSize * 2.0f;

// How long a new goal holds: a fight, or a detour for a pickup.
constexpr int kGoalHoldMin = 5;
constexpr int kGoalHoldMax = 7;
constexpr int kPickupHoldMin = 7;
constexpr int kPickupHoldMax = 10;
// Out of a draw in [0, 100]: how often the goal is experience, and (in the arena) an enemy.
constexpr int kPowerChance = 69;
constexpr int kEnemyChance = 89;

// A tank that stays this close to one place this long while it steers along its route has come
// as near to its waypoint as it will. Twice the stretch a watcher would call staying put, so
// that a tank rocking to and fro across such a stretch counts too.
constexpr float kStallRadius = 60.0f;
constexpr float kStallTime = 2.5f;
// Then it drives off for this long, whatever its route says, a way that the terrain and the
// other tanks leave open, drawn at random.
constexpr float kEscapeTime = 1.0f;

// A blocked frame starts a wander of this length, in one frame out of five.
constexpr float kWanderTime = 1.0f;
constexpr float kWanderStartAbove = 0.8f;
constexpr int kWanderSpread = 10;

constexpr float kFirstDashMin = 3.0f;
constexpr float kFirstDashMax = 5.0f;
constexpr float kDashMin = 1.0f;
constexpr float kDashMax = 8.0f;

// Level mode: how long a patrol order runs, and how long a close enemy holds the chase.
constexpr float kStopOrderTime = 1.0f;
constexpr float kMoveOrderTime = 2.0f;
constexpr float kChaseTime = 3.0f;

// Ammunition draw in [0, 100]: up to each bound the kind beside it, the ordinary bullet above.
struct AmmunitionShare {
    int upTo;
    EBulletType kind;
};
constexpr AmmunitionShare kAmmunitionShares[] = {
    {24, BULLET_BOOM},
    {44, BULLET_DOUBLE},
    {54, BULLET_LASER},
};

struct OrderCommand {
    EHandleCmd cmd;
    engine::Vec2 dir;
};

OrderCommand commandOf(eAIOrder order) {
    switch (order) {
        case AI_MOVE_UP:
            return {CMD_MOVE, {0.0f, -1.0f}};
        case AI_MOVE_RIGHT:
            return {CMD_MOVE, {-1.0f, 0.0f}};
        case AI_MOVE_DOWN:
            return {CMD_MOVE, {0.0f, 1.0f}};
        case AI_MOVE_LEFT:
            return {CMD_MOVE, {1.0f, 0.0f}};
        case AI_FIRE:
            return {CMD_FIRE, {}};
        default:
            return {CMD_STOP, {}};
    }
}

// The band in front of a tank at `p` facing `dir`.
engine::Rect frontBand(const engine::Vec2& p, EDir dir) {
    const float reach = EnemyAI::kFrontReach;
    const float half = EnemyAI::kFrontHalfWidth;
    switch (dir) {
        case DIR_UP:
            return {p.x - half, p.y, half * 2.0f, reach};
        case DIR_DOWN:
            return {p.x - half, p.y - reach, half * 2.0f, reach};
        case DIR_LEFT:
            return {p.x - reach, p.y - half, reach, half * 2.0f};
        default:
            return {p.x, p.y - half, reach, half * 2.0f};
    }
}

// Objects leave the world's lists when they are destroyed, but a dead tank keeps its place on
// the map as a wreck for a while; neither may be taken for a live one.
bool isLive(const MovingObject* object) {
    return object && object->getIsValid();
}

template <typename Pickups>
auto firstWithinPickupRange(const Pickups& pickups, const engine::Vec2& from) ->
    typename Pickups::value_type {
    const float range = EnemyAI::kPickupRange * EnemyAI::kPickupRange;
    for (auto* pickup : pickups) {
        if (pickup->getPosition().distanceSquared(from) < range) {
            return pickup;
        }
    }
    return nullptr;
}

}  // namespace

EnemyAI* EnemyAI::create() {
    auto* ai = new EnemyAI();
    return engine::autoreleased(ai, ai->init());
}

EnemyAI::EnemyAI() : _dashTimer(engine::random(kFirstDashMin, kFirstDashMax)) {}

bool EnemyAI::init() {
    return true;
}

void EnemyAI::install() {
    UserManager::getInstance()->setGameBotFactory([] { return EnemyAI::create(); });
}

BattleLayer* EnemyAI::getBattleLayer() {
    const BattleSceneDelegate* scene = UserManager::getInstance()->getBattleScene();
    return scene ? scene->getBattleLayer() : nullptr;
}

bool EnemyAI::inLevelMode() {
    const BattleSceneDelegate* scene = UserManager::getInstance()->getBattleScene();
    return scene && scene->getGameMode() == MODE_LEVEL;
}

Tank* EnemyAI::getLiveTank() const {
    auto* tank = dynamic_cast<Tank*>(getMovingObject());
    return isLive(tank) && getBattleLayer() ? tank : nullptr;
}

bool EnemyAI::sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt) {
    return tank->doCommand(cmd, dir, dt);
}

std::deque<engine::Vec2> EnemyAI::findRoute(TileMap* map, const engine::Vec2& from,
                                            const engine::Vec2& to) {
    return map->findPath(from, to);
}

void EnemyAI::tick(float dt) {
    Tank* tank = getLiveTank();
    if (!tank) {
        return;
    }
    if (inLevelMode()) {
        if (tankActionByLevel(dt)) {
            return;
        }
    } else {
        tankAction(dt);
    }
    chooseGoal(tank, dt);
    if (_escapeTimer > 0.0f) {
        _escapeTimer -= dt;
        sendCommand(tank, CMD_MOVE, _escapeDir, dt);
        return;
    }
    steer(tank, followWaypoints(tank), dt);
}

void EnemyAI::chooseGoal(Tank* tank, float dt) {
    _decisionTimer -= dt;
    if (_decisionTimer > 0.0f) {
        return;
    }
    _decisionTimer = static_cast<float>(engine::random(kGoalHoldMin, kGoalHoldMax));
    if (const MovingObject* target = pickTarget(tank)) {
        _blackboard.goal = target->getPosition();
        planRoute(tank, target->getPosition());
    }
}

const MovingObject* EnemyAI::pickTarget(const Tank* tank) {
    const MovingObject* target = nullptr;
    // A hurt tank looks for a health pack first, and takes its time over it even when none is
    // near.
    if (tank->getLife() < tank->getMaxLife()) {
        target = detectRoundMedikitObject();
        _decisionTimer = static_cast<float>(engine::random(kPickupHoldMin, kPickupHoldMax));
    }
    if (!target && engine::random(0, 100) <= kPowerChance) {
        target = detectRoundPowerObject();
        _decisionTimer = static_cast<float>(engine::random(kPickupHoldMin, kPickupHoldMax));
    }
    if (!target && (inLevelMode() || engine::random(0, 100) <= kEnemyChance)) {
        if (const User* enemy = UserManager::getInstance()->getEnemy(this)) {
            target = enemy->getMovingObject();
        }
    }
    return target;
}

void EnemyAI::planRoute(const Tank* tank, const engine::Vec2& target) {
    TileMap* map = getBattleLayer()->getTileMap();
    _path = findRoute(map, tank->getPosition(), target);
    // No way there: head for a random cell instead (its one waypoint is then the goal itself).
    if (_path.empty()) {
        _path.push_back(map->getRandomValidPositionTile());
    }
    _followingWaypoint = false;
}

EHandleCmd EnemyAI::followWaypoints(const Tank* tank) {
    const engine::Vec2 position = tank->getPosition();
    EHandleCmd command;
    do {
        command = CMD_MOVE;
        if (!_path.empty() && !_followingWaypoint) {
            const engine::Vec2 cell = _path.front();
            _path.pop_front();
            _blackboard.waypoint = _path.empty() ? _blackboard.goal : cell * kCellPixels;
            _followingWaypoint = true;
            _moveDir = (position - _blackboard.waypoint).getNormalized();
            _stallAnchor = position;
            _stallTime = 0.0f;
        }
        if (_followingWaypoint &&
            _blackboard.waypoint.distanceSquared(position) < kWaypointReach * kWaypointReach) {
            reachWaypoint(position);
            command = CMD_TURN;
        }
    } while (command == CMD_TURN && !_path.empty() && !_followingWaypoint);
    return command;
}

void EnemyAI::reachWaypoint(const engine::Vec2& position) {
    _followingWaypoint = false;
    _blackboard.waypoint = position;
    // The goal is reached: choose the next one within a second.
    if (_path.empty()) {
        _decisionTimer = engine::rand_0_1();
    }
}

void EnemyAI::watchStall(Tank* tank, float dt) {
    const engine::Vec2 position = tank->getPosition();
    if (position.distanceSquared(_stallAnchor) > kStallRadius * kStallRadius) {
        _stallAnchor = position;
        _stallTime = 0.0f;
        return;
    }
    _stallTime += dt;
    // Firing at what blocks the way and wandering off have had their chances: a wall that does
    // not break, a passage too narrow for the tank or a goal no route reaches would hold it
    // here until the next decision, and the rest of such a route mostly leads the same way.
    if (_stallTime >= kStallTime) {
        _path.clear();
        leaveWaypoint(position);
        _stallTime = 0.0f;
        startEscape(tank);
    }
}

bool EnemyAI::meetsTank(const Tank* tank, const engine::Vec2& at) const {
    for (const Tank* other : getBattleLayer()->getTanks()) {
        const float reach = tank->getCollisionR() + other->getCollisionR();
        if (other != tank && isLive(other) &&
            other->getPosition().distanceSquared(at) <= reach * reach) {
            return true;
        }
    }
    return false;
}

bool EnemyAI::isOpenWay(Tank* tank, const engine::Vec2& travel) const {
    // Far enough to count as leaving the place, looked at in steps no longer than a move's, so
    // that the terrain's probes pass no wall over.
    constexpr int kLooks = 12;
    TileMap* map = getBattleLayer()->getTileMap();
    for (int look = 1; look <= kLooks; ++look) {
        const engine::Vec2 wanted = travel * (kStallRadius * look / kLooks);
        engine::Vec2 step = wanted;
        map->moveCollisionByMovingObject(tank, step, false);
        if (step != wanted || meetsTank(tank, tank->getPosition() + step)) {
            return false;
        }
    }
    return true;
}

void EnemyAI::startEscape(Tank* tank) {
    constexpr eAIOrder kMoves[] = {AI_MOVE_UP, AI_MOVE_RIGHT, AI_MOVE_DOWN, AI_MOVE_LEFT};
    std::array<engine::Vec2, std::size(kMoves)> open;
    int openCount = 0;
    for (eAIOrder order : kMoves) {
        const engine::Vec2 dir = commandOf(order).dir;
        if (isOpenWay(tank, dir * -1.0f)) {
            open[static_cast<size_t>(openCount++)] = dir;
        }
    }
    if (openCount == 0) {
        return;
    }
    _escapeDir = open[static_cast<size_t>(engine::random(0, openCount - 1))];
    _escapeTimer = kEscapeTime;
}

void EnemyAI::leaveWaypoint(const engine::Vec2& position) {
    if (_followingWaypoint) {
        reachWaypoint(position);
    } else if (_decisionTimer > 1.0f) {
        // Past the route's end already, still going its last way: the next goal comes within
        // a second, as it does when the last waypoint is reached.
        _decisionTimer = engine::rand_0_1();
    }
}

void EnemyAI::steer(Tank* tank, EHandleCmd command, float dt) {
    bool blocked = true;
    if (_moveDir != engine::Vec2::zero()) {
        const engine::Vec2 before = tank->getPosition();
        blocked = sendCommand(tank, command, _moveDir, dt);
        if (blocked) {
            // Whatever stops the tank may be a wall that breaks.
            randomBulletType();
            sendCommand(tank, CMD_FIRE, engine::Vec2::zero(), kCommandDt);
        } else {
            _wanderTimer = 0.0f;
            // The battlefield's edge trims a step without reporting a collision. A waypoint
            // out there (the corners of the outer cells are on the edge itself), or one passed
            // by on its side, would hold the tank against it until the next decision.
            if (command == CMD_MOVE && tank->getPosition() == before) {
                leaveWaypoint(before);
            }
        }
        if (command == CMD_MOVE) {
            watchStall(tank, dt);
        }
    }
    if (blocked) {
        wander(tank, dt);
    }
}

void EnemyAI::wander(Tank* tank, float dt) {
    if (_wanderTimer > 0.0f) {
        sendCommand(tank, CMD_MOVE, _wanderDir, dt);
        _wanderTimer -= dt;
    }
    if (_wanderTimer <= 0.0f && engine::rand_0_1() > kWanderStartAbove) {
        const int x = engine::random(-kWanderSpread, kWanderSpread);
        const int y = engine::random(-kWanderSpread, kWanderSpread);
        _wanderDir = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        _wanderTimer = kWanderTime;
    }
}

void EnemyAI::fireAtFront(Tank* tank, float dt) {
    if (!detectFrontEnemy()) {
        return;
    }
    tank->setBulletDelta(tank->getBulletDelta() + dt);
    if (tank->getBulletDelta() > _fireInterval) {
        randomBulletType();
        if (sendCommand(tank, CMD_FIRE, engine::Vec2::zero(), kCommandDt)) {
            _fireInterval = kFireInterval;
            tank->setBulletDelta(0.0f);
        }
    }
}

void EnemyAI::tankAction(float dt) {
    Tank* tank = getLiveTank();
    if (!tank) {
        return;
    }
    fireAtFront(tank, dt);
    _dashTimer -= dt;
    if (_dashTimer < 0.0f) {
        _dashTimer = engine::random(kDashMin, kDashMax);
        sendCommand(tank, CMD_DASH, engine::Vec2::zero(), kCommandDt);
    }
}

bool EnemyAI::tankActionByLevel(float dt) {
    Tank* tank = getLiveTank();
    if (!tank) {
        return true;
    }
    fireAtFront(tank, dt);
    _detectTimer -= dt;
    if (_detectTimer > 0.0f) {
        return false;
    }
    if (detectRoundEnemy()) {
        _detectTimer = kChaseTime;
        return false;
    }
    choosePatrolOrder(tank, dt);
    if (doTankAIOrder(tank, _currentOrder, dt)) {
        return true;
    }
    // Blocked, or standing still: most of the time set off the other way at once.
    const int r = static_cast<int>(engine::rand_0_1() * 5.0f) % 5;
    if (r != 0) {
        _orderTimer = kStopOrderTime;
        _currentOrder = static_cast<eAIOrder>(r);
        doTankAIOrder(tank, _currentOrder, dt);
    }
    return true;
}

void EnemyAI::choosePatrolOrder(const Tank* tank, float dt) {
    _orderTimer -= dt;
    if (_orderTimer >= 0.0f) {
        return;
    }
    _orderTimer = kStopOrderTime;
    if (engine::rand_0_1() * 100.0f > 50.0f) {
        _currentOrder = AI_STOP;
        return;
    }
    _orderTimer = kMoveOrderTime;
    // Keep going the way the tank faces (a tank facing -x holds -90).
    int rotation = tank->getTargetRotation();
    if (rotation < 0) {
        rotation += 360 * ((359 - rotation) / 360);
    }
    _currentOrder = static_cast<eAIOrder>(rotation / 90 + 1);
}

bool EnemyAI::doTankAIOrder(Tank* tank, eAIOrder order, float dt) {
    const OrderCommand command = commandOf(order);
    const bool fireOrDash = command.cmd == CMD_FIRE || command.cmd == CMD_DASH;
    return !sendCommand(tank, command.cmd, command.dir, fireOrDash ? kCommandDt : dt);
}

void EnemyAI::randomBulletType() {
    if (inLevelMode()) {
        return;
    }
    const int r = engine::random(0, 100);
    for (const AmmunitionShare& share : kAmmunitionShares) {
        if (r <= share.upTo) {
            setCurBulletType(share.kind);
            setOwnerBulletCount(share.kind, 1);
            return;
        }
    }
    setCurBulletType(BULLET_ORDINARY);
}

bool EnemyAI::detectFrontEnemy() const {
    const Tank* own = getLiveTank();
    if (!own) {
        return false;
    }
    const engine::Rect band = frontBand(own->getPosition(), own->getDir());
    for (const Tank* other : getBattleLayer()->getTanks()) {
        if (other != own && isLive(other) && band.containsPoint(other->getPosition())) {
            return true;
        }
    }
    return false;
}

bool EnemyAI::detectRoundEnemy() const {
    const Tank* own = getLiveTank();
    if (!own) {
        return false;
    }
    const int radius = static_cast<int>(static_cast<float>(own->getBulletRadius()) * 0.25f);
    const float reach = static_cast<float>(radius) * static_cast<float>(radius);
    for (const Tank* other : getBattleLayer()->getTanks()) {
        if (other != own && isLive(other) &&
            other->getPosition().distanceSquared(own->getPosition()) <= reach) {
            return true;
        }
    }
    return false;
}

PowerObject* EnemyAI::detectRoundPowerObject() const {
    const Tank* own = getLiveTank();
    return own ? firstWithinPickupRange(getBattleLayer()->getPowerObjects(), own->getPosition())
               : nullptr;
}

MedikitObject* EnemyAI::detectRoundMedikitObject() const {
    const Tank* own = getLiveTank();
    return own ? firstWithinPickupRange(getBattleLayer()->getMedikitObjects(), own->getPosition())
               : nullptr;
}
