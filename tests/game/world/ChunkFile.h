#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The text of a chunk's map file for a test: a "ground" and a "tree" layer of open ground but
// for the tiles set, and an "objs" group. Tiles are placed by column and row from the bottom, as
// the game's positions count them; the file lists rows from the top.
class ChunkFile {
public:
    ChunkFile(int width, int height) : _width(width), _height(height) {}

    ChunkFile& ground(int column, int rowFromBottom, int gid) {
        _ground[{column, rowFromBottom}] = gid;
        return *this;
    }
    ChunkFile& tree(int column, int rowFromBottom, int gid) {
        _tree[{column, rowFromBottom}] = gid;
        return *this;
    }
    // Every tile of the ground layer.
    ChunkFile& fillGround(int gid) {
        _fill = gid;
        return *this;
    }
    // Carries "x" and "y" as the maps do; a negative type writes none.
    ChunkFile& object(const std::string& name, int x, int y, int type = -1) {
        _objects.push_back({name, x, y, type});
        return *this;
    }
    ChunkFile& property(const std::string& name, int value) {
        _properties[name] = value;
        return *this;
    }
    ChunkFile& withoutGround() {
        _hasGround = false;
        return *this;
    }
    ChunkFile& withoutTree() {
        _hasTree = false;
        return *this;
    }
    ChunkFile& withoutObjects() {
        _hasObjects = false;
        return *this;
    }

    // The tile set's picture is "tiles.png" beside the map.
    std::string text() const;

private:
    struct Object {
        std::string name;
        int x, y, type;
    };
    std::string layer(const char* name, const std::map<std::pair<int, int>, int>& tiles,
                      int fill) const;

    int _width, _height;
    int _fill = 0;
    std::map<std::pair<int, int>, int> _ground, _tree;
    std::vector<Object> _objects;
    std::map<std::string, int> _properties;
    bool _hasGround = true, _hasTree = true, _hasObjects = true;
};
