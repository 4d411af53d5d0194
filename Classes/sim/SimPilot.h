#pragma once

#include <array>
#include <deque>

#include "ai/EnemyAI.h"
#include "app/BulletType.h"

// Processor time the controllers of a headless battle spend in route searches, for the frame
// figures. It never feeds back into the battle.
struct SearchClock {
    double seconds = 0.0;
    int searches = 0;
};

// The game's own controller in a battle that nobody plays, watched: the shots it fires and the
// moves it orders are counted, its route searches timed. In the player's seat it drives the
// player's tank through the world's command entry, as the joystick does, when the scene asks.
class SimPilot : public EnemyAI {
public:
    // `clock` may be null.
    static SimPilot* create(bool playerSeat, SearchClock* clock);

    // The registry's tick drives the computer participants; the player's seat waits for the
    // scene.
    void tick(float dt) override;
    // One frame of the controller.
    void drive(float dt);

    bool isPlayerSeat() const { return _playerSeat; }
    // Shots that left, by the ammunition selected as they left.
    int getShots(EBulletType type) const;
    // What the controller did in its last frame: whether it ordered a move at all, whether it
    // had a route to follow, and whether the move along it was stopped.
    bool wasMoveOrdered() const { return _moveOrdered; }
    bool hadRoute() const { return _hadRoute; }
    bool wasRouteBlocked() const { return _routeBlocked; }

protected:
    bool sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt) override;
    std::deque<engine::Vec2> findRoute(TileMap* map, const engine::Vec2& from,
                                       const engine::Vec2& to) override;

private:
    SimPilot(bool playerSeat, SearchClock* clock) : _playerSeat(playerSeat), _clock(clock) {}

    bool _playerSeat;
    SearchClock* _clock;
    std::array<int, kBulletTypeCount> _shots = {};
    bool _moveOrdered = false;
    bool _hadRoute = false;
    bool _routeBlocked = false;
};
