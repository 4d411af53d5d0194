#pragma once

#include <string>
#include <vector>

namespace engine {
class TMXMapInfo;
}

// One thing a map gets wrong for the game, and where: "tile (12, 5) of layer "ground"" (row
// from the top, as the editor counts), "object "enemy" at (1740, 390)", "layer "tree"", or
// nothing for the map as a whole.
struct MapFinding {
    std::string where;
    std::string what;
};

// Checks a tile map against what the game needs of it. The file name says what the map is
// for: "map1.tmx" to "map9.tmx" are arena chunks (64 × 48 tiles, every object a spawn point),
// "level1.tmx" to "level40.tmx" stages (60 × 32 tiles, one "play" start, enemies of a known
// level-tank kind or, on every fifth stage, crates). Every map needs 30-pixel tiles, a "ground"
// layer first, a "tree" layer and an "objs" group, GIDs within the tile table with the canopy
// only in "tree", and objects with integer "x" and "y" that a tank can stand on; in a stage
// every enemy and crate must be reachable from the start over the path grid, no enemy may stand
// near the start, and none whose bullets fly farther than the player's may have the start in
// its line of fire from where it stands.
class MapChecker {
public:
    // How far every enemy of a stage stands from the player's start, in pixels.
    static constexpr float kStartClearance = 450.0f;

    // Positions must be clear of walls for this radius.
    explicit MapChecker(float tankRadius) : _tankRadius(tankRadius) {}

    // Loads the map of that resource name and checks it; a map that cannot be loaded, or whose
    // tile-set picture is missing, is a finding of its own.
    std::vector<MapFinding> checkFile(const std::string& resourceName) const;
    // `fileName` is the map's file name without folders ("level10.tmx").
    std::vector<MapFinding> check(const engine::TMXMapInfo& map, const std::string& fileName) const;

    // Half the width of the level-mode player's tank body: the picture of level-tank row 0.
    // Needs the tables and the tank sheet loaded; 0 without them.
    static float levelPlayerRadius();
    // "FILE: where: what", or "FILE: what" for the map as a whole.
    static std::string format(const std::string& file, const MapFinding& finding);

private:
    float _tankRadius;
};
