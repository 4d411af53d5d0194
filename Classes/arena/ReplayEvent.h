#pragma once

#include <cstdint>

// What the player's controls told a battle besides the direction and the fire button, which
// every frame carries: each arrives between two frames, as a click or a key press does.
enum class EReplayEvent : uint8_t {
    FIRE = 1,           // a tap on the fire button: one shot beside the held fire
    DASH = 2,           // the dash button or key
    SELECT_BULLET = 3,  // the ammunition chosen; its argument is the `EBulletType`
    REVIVE = 4,         // the revive dialog's revive
    LEAVE = 5,          // the battle left for the home scene, from a dialog or the result
};
constexpr uint8_t kReplayEventCount = 6;
