#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

struct MapObject {
    std::string name;
    std::map<std::string, int> properties;  // the integer properties
};

// A TMX map as the game sees it: layers in file order, rows of every layer from the top.
struct MapFile {
    bool loaded = false;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<std::string> layerNames;  // tile layers in order
    std::map<std::string, std::vector<int>> layers;
    std::vector<std::string> groupNames;
    std::vector<MapObject> objects;  // of the group "objs"
    std::string tilesetImage;

    // GID of the tile at column c, row r counted from the top, of the first layer.
    int groundGid(int c, int r) const { return layers.at(layerNames.front())[c + r * width]; }
};

MapFile readMap(const std::string& name);

// 0 nothing, 1 open, 2 solid, 3 breakable, by GID, the table every map is drawn against.
int tileKind(int gid);

}  // namespace content
