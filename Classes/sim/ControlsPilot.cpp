/*
 * Turns the controller's commands into keyboard events on the director's dispatcher. Moves and
 * turns go through steer, which keeps at most one direction key down; fire goes down in
 * sendCommand and comes up at the next tick. Each press or release passes through hold, which
 * counts it.
 */
#include "sim/ControlsPilot.h"

#include <cmath>

#include "engine/event/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "world/Tank.h"

using engine::KeyCode;

namespace {

// A command's direction points, as the joystick's does, against the way to go.
KeyCode keyFor(const engine::Vec2& dir) {
    engine::Vec2 way = -dir;
    // The longer axis wins: dir (-3, 1) gives way (3, -1), so D. A tie goes to the vertical keys,
    // and a zero dir ends at S.
    if (std::fabs(way.x) > std::fabs(way.y)) {
        return way.x > 0 ? KeyCode::D : KeyCode::A;
    }
    return way.y > 0 ? KeyCode::W : KeyCode::S;
}

}  // namespace

ControlsPilot* ControlsPilot::create() {
    auto* pilot = new ControlsPilot();
    return engine::autoreleased(pilot, pilot->init());
}

ControlsPilot::~ControlsPilot() {
    steer(KeyCode::NONE);
    if (_firing) {
        hold(KeyCode::SPACE, false);
    }
}

void ControlsPilot::tick(float dt) {
    // Released before the base tick, so that a fire command given during it presses the key anew;
    // with _firing still set it would send nothing.
    if (_firing) {
        hold(KeyCode::SPACE, false);
        _firing = false;
    }
    EnemyAI::tick(dt);
}

bool ControlsPilot::sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float /*dt*/) {
    switch (cmd) {
        case CMD_MOVE:
        case CMD_TURN: {
            // Compared before _lastPosition and steer's _direction are overwritten, or each move
            // would look blocked.
            KeyCode key = keyFor(dir);
            // Held the same way since the last frame and not one step further: blocked.
            bool blocked = key == _direction && tank->getPosition() == _lastPosition;
            _lastPosition = tank->getPosition();
            steer(key);
            return blocked;
        }
        case CMD_STOP:
            steer(KeyCode::NONE);
            return true;
        case CMD_FIRE:
            if (!_firing) {
                hold(KeyCode::SPACE, true);
                _firing = true;
            }
            return !tank->isReloading();
        case CMD_DASH:
            hold(KeyCode::SHIFT, true);
            hold(KeyCode::SHIFT, false);
            return true;
    }
    return false;
}

void ControlsPilot::steer(KeyCode key) {
    if (key == _direction) {
        return;
    }
    if (_direction != KeyCode::NONE) {
        hold(_direction, false);
    }
    _direction = key;
    if (key != KeyCode::NONE) {
        hold(key, true);
    }
}

void ControlsPilot::hold(KeyCode key, bool down) {
    engine::EventKeyboard event(key, down);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // Presses and releases count separately, so a dash adds two.
    ++_keysSent;
}
