#pragma once

#include <string>

#include "Font.h"

namespace gen {

// The pictures loaded as files rather than sheet frames: the ground, the arena wall, the dialog
// buttons and pads in "res/", and the tile set beside the maps in "maps/".
bool writeTerrainPictures(const std::string& root);
bool writeDialogPictures(const std::string& root, const Font& font);
// The mark shown in a corner of every scene while the sound is off; a file of its own, since
// it shows from the first frame, before any sheet is loaded.
bool writeMutedMark(const std::string& root);

}  // namespace gen
