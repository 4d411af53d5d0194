#pragma once

#include <cstdint>

#include "arena/ReplayEvent.h"
#include "engine/base/Vec2.h"

class BattleLayer;

// Takes down what a battle scene was told, in the order it came: each frame's controls, the
// presses between frames and every reading of the battle's clock, until the battle ends.
class BattleObserver {
public:
    virtual ~BattleObserver() = default;

    virtual void frame(float dt, const engine::Vec2& direction, bool fireHeld) = 0;
    virtual void event(EReplayEvent event, uint8_t argument) = 0;
    virtual void clockReading(int64_t millis) = 0;
    // The battle is over, in the state of `layer`.
    virtual void end(const BattleLayer& layer) = 0;
};
