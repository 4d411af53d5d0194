/*
 * Gives the battle one frame of the local player's input, with fire held on screen or through
 * PlayerControls counting alike, and takes the clock from Util.
 */
#include "arena/PlayerBattleControls.h"

#include "arena/BattleScene.h"
#include "data/Util.h"
#include "utils/Joystick.h"
#include "utils/PlayerControls.h"

bool PlayerBattleControls::takeFrame(float /*dt*/, engine::Vec2& direction, bool& fireHeld) {
    PlayerControls* controls = PlayerControls::getInstance();
    const Joystick* stick = _scene.getJoystick();
    direction = stick != nullptr ? stick->getDirection() : engine::Vec2();
    // A zero direction, from a missing or idle stick, yields to PlayerControls; the two are never
    // added.
    if (direction == engine::Vec2()) {
        direction = controls->getDirection();
    }
    fireHeld = _scene.isFireHeld() || controls->isHeld(EPlayerAction::FIRE);
    return true;
}

int64_t PlayerBattleControls::readClock() {
    return Util::GetCurrentTime();
}
