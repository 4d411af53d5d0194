#pragma once

#include <string>

#include "Font.h"

namespace gen {

// Renders the printable ASCII characters of a font at a pixel size into one page picture and
// writes a BMFont text description beside it: "<folder>/<name>.fnt" and "<folder>/<name>.png".
// Letters are white with an ink outline, so that the game can tint them.
bool writeBitmapFont(const Font& font, double size, const std::string& folder,
                     const std::string& name);

}  // namespace gen
