/*
 * Lets the EnemyAI controller run unchanged while its commands and route searches are observed.
 * drive clears the last frame's flags and ticks the controller; the overrides below record what it
 * does.
 */
#include "sim/SimPilot.h"

#include "arena/BattleLayer.h"
#include "sim/CpuClock.h"
#include "world/TileMap.h"

SimPilot* SimPilot::create(bool playerSeat, SearchClock* clock) {
    auto* pilot = new SimPilot(playerSeat, clock);
    return engine::autoreleased(pilot, pilot->init());
}

void SimPilot::tick(float dt) {
    // Without this test the player's pilot would run twice a frame, here and through the scene's
    // own call to drive.
    if (!_playerSeat) {
        drive(dt);
    }
}

void SimPilot::drive(float dt) {
    _moveOrdered = false;
    _hadRoute = false;
    _routeBlocked = false;
    EnemyAI::tick(dt);
}

int SimPilot::getShots(EBulletType type) const {
    return type >= 0 && type < kBulletTypeCount ? _shots[static_cast<size_t>(type)] : 0;
}

bool SimPilot::sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt) {
    // Read before the command, so that a shot is counted under its own ammunition even if firing
    // changes the selection.
    const EBulletType selected = getCurBulletType();
    const bool result = _playerSeat ? getBattleLayer()->doCommand(cmd, dir, dt) != 0
                                    : EnemyAI::sendCommand(tank, cmd, dir, dt);
    if (cmd == CMD_FIRE && result) {
        ++_shots[static_cast<size_t>(selected)];
    }
    if (cmd == CMD_MOVE) {
        _moveOrdered = true;
        // The route's move comes first in a frame and goes along the route's direction.
        if (!_hadRoute && getMoveDir() != engine::Vec2::zero() && dir == getMoveDir()) {
            // Only the first matching move counts; a later one in the same frame cannot overwrite
            // _routeBlocked.
            _hadRoute = true;
            _routeBlocked = result;
        }
    }
    return result;
}

std::deque<engine::Vec2> SimPilot::findRoute(TileMap* map, const engine::Vec2& from,
                                             const engine::Vec2& to) {
    // Thread processor time leaves out time spent waiting.
    const double start = threadCpuSeconds();
    std::deque<engine::Vec2> route = EnemyAI::findRoute(map, from, to);
    if (_clock) {
        _clock->seconds += threadCpuSeconds() - start;
        ++_clock->searches;
    }
    return route;
}
