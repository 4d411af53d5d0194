#pragma once

#include "ai/EnemyAI.h"
#include "engine/base/Vec2.h"
#include "engine/event/KeyCode.h"

// The game's own controller in the player's seat, playing only through the keys a player
// would press: each of its commands becomes a held direction key, a held fire key or a tap
// of the dash key, which the battle scene's controls turn into commands as they do for a
// person. A shot is held until the controller's next frame.
class ControlsPilot : public EnemyAI {
public:
    static ControlsPilot* create();
    // Lets go of whatever it held, so that no key outlives the seat.
    ~ControlsPilot() override;

    void tick(float dt) override;

    int getKeysSent() const { return _keysSent; }

protected:
    bool sendCommand(Tank* tank, EHandleCmd cmd, const engine::Vec2& dir, float dt) override;

private:
    ControlsPilot() = default;
    void hold(engine::KeyCode key, bool down);
    void steer(engine::KeyCode key);

    engine::KeyCode _direction = engine::KeyCode::NONE;
    bool _firing = false;
    engine::Vec2 _lastPosition;
    int _keysSent = 0;
};
