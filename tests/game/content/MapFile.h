#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

struct MapObject {
    std::string name;
    std::map<std::string, int> properties;  // the integer properties: "x", "y", "type"
};

// A map as the engine's loader hands it to the game: tile layers in child order, rows of every
// layer from the top, and the objects of the group "objs".
struct MapFile {
    bool loaded = false;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<std::string> layerNames;
    std::map<std::string, std::vector<int>> layers;
    bool hasObjectGroup = false;
    std::vector<MapObject> objects;

    // GID of the tile at column c, row r counted from the top, of the first layer.
    int groundGid(int c, int r) const { return layers.at(layerNames.front())[c + r * width]; }
};

// Loads with engine::TMXTiledMap; the resource roots must hold the map and its tile set.
MapFile readMap(const std::string& name);

// 0 nothing, 1 open, 2 solid, 3 breakable, by GID, the table every map is drawn against.
int tileKind(int gid);

}  // namespace content
