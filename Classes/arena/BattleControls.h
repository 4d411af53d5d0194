#pragma once

#include <cstdint>

#include "engine/base/Vec2.h"

// Where a battle scene's commands come from: the person at the screen, or a record of a battle
// played again. Besides the frames, the presses between them (a tap on fire, a dash, a
// choice of ammunition, a revive, leaving) reach the scene's own command entries.
class BattleControls {
public:
    virtual ~BattleControls() = default;

    // The frame's stick direction (zero: stop) and whether fire is held; false when there is
    // no frame to play, and the battle stands still.
    virtual bool takeFrame(float dt, engine::Vec2& direction, bool& fireHeld) = 0;
    // The battle's clock in milliseconds, which the timed arena counts down on.
    virtual int64_t readClock() = 0;
    // Whether the touches, keys and dialogs of the screen drive the battle; someone watching
    // a replay only watches.
    virtual bool takesInput() const = 0;
    // The battle no longer runs.
    virtual void battleClosed() = 0;
};
