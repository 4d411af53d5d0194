#pragma once

#include "arena/BattleControls.h"

class BattleScene;

// The person at the screen: the on-screen stick, or else the keys and controllers, and the
// fire button or key held, on the wall clock.
class PlayerBattleControls : public BattleControls {
public:
    explicit PlayerBattleControls(const BattleScene& scene) : _scene(scene) {}

    bool takeFrame(float dt, engine::Vec2& direction, bool& fireHeld) override;
    int64_t readClock() override;
    bool takesInput() const override { return true; }
    void battleClosed() override {}

private:
    const BattleScene& _scene;
};
