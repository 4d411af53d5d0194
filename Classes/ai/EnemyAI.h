#pragma once

#include <deque>

#include "arena/User.h"
#include "engine/base/Vec2.h"
#include "world/Tank.h"

class BattleLayer;
class MedikitObject;
class PowerObject;
class TileMap;

// A patrol order of level mode. The move orders are numbered so that order = facing rotation /
// 90 + 1; each one's vector points away from where the tank is to go, as the joystick's does.
// An int underneath, so that a number worked out from a rotation is a value even when no order
// has it (it then stops the tank).
enum eAIOrder : int {
    AI_STOP = 0,
    AI_MOVE_UP = 1,
    AI_MOVE_RIGHT = 2,
    AI_MOVE_DOWN = 3,
    AI_MOVE_LEFT = 4,
    AI_FIRE = 5,
};

// The controller's blackboard, in map pixels.
struct BevInputData {
    // Where the tank is steering to now.
    engine::Vec2 waypoint;
    // Where the chosen goal object was when it was chosen; the route's last waypoint.
    engine::Vec2 goal;
};

// The controller of one computer participant. It never moves its tank itself: it sends the
// commands the player's controls send, so speed, reload, collisions and firing rules hold for
// computer tanks unchanged. Every frame, in layers: reflexes (fire at a tank in front, dash now
// and then; in level mode patrol until an enemy comes close), a goal every few seconds (a
// health pack when hurt, experience, or the nearest enemy) with a route to it, and steering
// along the route, firing at whatever blocks it and wandering off for a second.
class EnemyAI : public User {
public:
    // Fire and dash are always sent with this frame time.
    static constexpr float kCommandDt = 0.017f;
    // Pickups farther away than this are not worth a detour.
    static constexpr float kPickupRange = 960.0f;
    // The firing band in front of the tank: its length, and its half width either side.
    static constexpr float kFrontReach = 800.0f;
    static constexpr float kFrontHalfWidth = 90.0f;
    // Fire time that must pass after a shot before the next.
    static constexpr float kFireInterval = 0.3f;

    static EnemyAI* create();
    // Makes it the game's controller of every computer participant (the registry's own).
    static void install();
    // Nothing beyond the initial values.
    bool init();

    void tick(float dt) override;
    // The arena's reflexes: front fire and the dash.
    void tankAction(float dt);
    // Level mode's reflexes and patrol; true when they handled the frame, so goals and steering
    // are skipped.
    bool tankActionByLevel(float dt);
    // The arena's ammunition for the next shot; nothing in level mode.
    void randomBulletType();
    // Sends the order's command; true when the tank reported no collision.
    bool doTankAIOrder(Tank* tank, eAIOrder order, float dt);

    // Another live tank inside the band in front of the own tank, whatever its camp.
    bool detectFrontEnemy() const;
    // Another live tank within a quarter of the own tank's bullet reach.
    bool detectRoundEnemy() const;
    // The first experience pickup (health pack) closer than kPickupRange, or null.
    PowerObject* detectRoundPowerObject() const;
    MedikitObject* detectRoundMedikitObject() const;

    // The controller's state, for tools and tests that watch it.
    const BevInputData& getBlackboard() const { return _blackboard; }
    float getDecisionTimer() const { return _decisionTimer; }
    const std::deque<engine::Vec2>& getPath() const { return _path; }
    bool isFollowingWaypoint() const { return _followingWaypoint; }
    const engine::Vec2& getMoveDir() const { return _moveDir; }
    float getWanderTimer() const { return _wanderTimer; }
    const engine::Vec2& getWanderDir() const { return _wanderDir; }
    float getFireInterval() const { return _fireInterval; }
    float getDashTimer() const { return _dashTimer; }
    float getOrderTimer() const { return _orderTimer; }
    float getDetectTimer() const { return _detectTimer; }
    eAIOrder getCurrentOrder() const { return _currentOrder; }

protected:
    EnemyAI();

    // Where the commands go: the tank's own entry. Same answers as `Tank::doCommand`.
    virtual bool sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt);
    // The route to a goal: the map's path search.
    virtual std::deque<engine::Vec2> findRoute(TileMap* map, const engine::Vec2& from,
                                               const engine::Vec2& to);
    // The participant's tank while it is alive on the battlefield, else null.
    Tank* getLiveTank() const;
    // The running battle's world layer, or null without a battle.
    static BattleLayer* getBattleLayer();

private:
    static bool inLevelMode();

    // Front fire, shared by both modes' reflexes.
    void fireAtFront(Tank* tank, float dt);
    void chooseGoal(Tank* tank, float dt);
    const MovingObject* pickTarget(const Tank* tank);
    void planRoute(const Tank* tank, const engine::Vec2& target);
    // Takes the next waypoint off the route, consuming those already reached; the command to
    // steer with (a turn once a waypoint is reached).
    EHandleCmd followWaypoints(const Tank* tank);
    // Stops following the waypoint; with the route used up, the next goal comes within a
    // second.
    void reachWaypoint(const engine::Vec2& position);
    // A move that got the tank nowhere: the waypoint counts as reached, or past the route's end
    // the next goal comes sooner.
    void leaveWaypoint(const engine::Vec2& position);
    // Counts the time the tank stays in one place while it is ordered to move; when that is
    // too long it gives its route up and drives off the way it can.
    void watchStall(Tank* tank, float dt);
    void startEscape(Tank* tank);
    // Whether the tank could drive a little way along `travel` (a unit vector) unhindered.
    bool isOpenWay(Tank* tank, const engine::Vec2& travel) const;
    // Whether another live tank would touch the tank at `at`.
    bool meetsTank(const Tank* tank, const engine::Vec2& at) const;
    void steer(Tank* tank, EHandleCmd command, float dt);
    void wander(Tank* tank, float dt);
    // The next patrol order once the current one has run its time.
    void choosePatrolOrder(const Tank* tank, float dt);

    BevInputData _blackboard;
    float _decisionTimer = -1.0f;
    std::deque<engine::Vec2> _path;
    bool _followingWaypoint = false;
    engine::Vec2 _moveDir;
    float _wanderTimer = 0.0f;
    engine::Vec2 _wanderDir;
    float _fireInterval = 0.0f;
    float _dashTimer = 0.0f;
    float _orderTimer = 0.0f;
    float _detectTimer = 0.0f;
    eAIOrder _currentOrder = AI_STOP;
    // Where the tank stood when it last got anywhere on its way to the waypoint, and since when.
    engine::Vec2 _stallAnchor;
    float _stallTime = 0.0f;
    // The drive off a place it stayed in too long: its direction vector and the time left.
    engine::Vec2 _escapeDir;
    float _escapeTimer = 0.0f;
};
