#pragma once

#include <string>

#include "Font.h"

namespace gen {

// The pictures loaded as files rather than sheet frames: the ground, the arena wall, the dialog
// buttons and pads in "res/", and the tile set beside the maps in "maps/".
bool writeTerrainPictures(const std::string& root);
bool writeDialogPictures(const std::string& root, const Font& font);

}  // namespace gen
