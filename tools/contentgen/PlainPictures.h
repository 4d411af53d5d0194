#pragma once

#include <string>

namespace gen {

// The pictures loaded as files rather than sheet frames: the ground, the arena wall, the dialog
// buttons and pads in "res/", and the tile set beside the maps in "maps/".
bool writeTerrainPictures(const std::string& root);

}  // namespace gen
