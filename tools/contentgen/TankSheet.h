#pragma once

#include "SpriteSheet.h"

namespace gen {

// "res/tankSheet": every tank of every skin, level and track frame, the level-mode enemies and
// the marker over the player's own tank.
SpriteSheet buildTankSheet();

}  // namespace gen
