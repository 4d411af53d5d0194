#pragma once

#include "Font.h"
#include "SpriteSheet.h"

namespace gen {

// "res/uiSheet": the battle HUD (stick, buttons, bars, hearts, radar, ranking) and the small
// buttons and pads of the menus.
SpriteSheet buildUiSheet(const Font& font);

}  // namespace gen
