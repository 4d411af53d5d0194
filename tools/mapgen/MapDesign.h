#pragma once

#include <string>
#include <vector>

#include "TileGrid.h"

namespace mapgen {

// One object of the "objs" group: a tile corner in pixels, chunk-local, y up.
struct MapObject {
    std::string name;  // "spawn", "play", "enemy" or "box"
    int x = 0, y = 0;
    int type = -1;  // the level-tank kind of an enemy; -1 writes no "type"
};

struct MapDesign {
    TileGrid ground;
    TileGrid tree;
    std::vector<MapObject> objects;
};

// Nine arena chunks of 64 x 48 tiles (number 1 to 9), each with its own look and a dozen spawns.
MapDesign designArenaChunk(int number);
// Forty stages of 60 x 32 tiles; every fifth is an award stage with crates instead of enemies.
MapDesign designStage(int stage);

}  // namespace mapgen
