#pragma once

#include <string>

#include "MapDesign.h"

namespace mapgen {

// Writes a Tiled map: orthogonal, 30-pixel tiles, the shared tile set "tiles.png", CSV layers
// "ground" and "tree", and the object group "objs" whose objects carry integer "x" and "y"
// (and "type" for enemies).
bool writeTmx(const std::string& path, const MapDesign& design);

}  // namespace mapgen
