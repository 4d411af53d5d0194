#pragma once

#include "SpriteSheet.h"

namespace gen {

// "res/shadowSheet": everything small that lives on the battlefield besides the tanks: shots,
// sparks, flashes, explosions, pickups, crates, coins and the ammunition icons.
SpriteSheet buildBattleSheet();

}  // namespace gen
