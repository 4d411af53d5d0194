#pragma once

#include <vector>

namespace mapgen {

// Tile ids of the shared tile set (0 = no tile).
namespace gid {
constexpr int road = 1, pavement = 2, steel = 3, concrete = 4, bricks = 5, planks = 6;
constexpr int greenTree = 7;  // four quarters: 7 8 / 9 10
constexpr int grass = 11, flowers = 12, boulder = 13, barrier = 14, sandbags = 15, clayBricks = 16;
constexpr int autumnTree = 17;  // four quarters: 17 18 / 19 20
}  // namespace gid

// What a tile does to a tank, by GID, as the game reads it.
enum class Kind { None, Open, Solid, Breakable };
Kind kindOf(int gid);

// One layer of tiles. Rows are counted from the bottom here (y up, like the game's positions);
// the TMX writer flips them into the file's top-down order.
class TileGrid {
public:
    TileGrid(int width, int height) : _width(width), _height(height), _gids(width * height, 0) {}
    int width() const { return _width; }
    int height() const { return _height; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    int at(int x, int y) const { return _gids[x + y * _width]; }
    void set(int x, int y, int gid) {
        if (inside(x, y))
            _gids[x + y * _width] = gid;
    }
    void fill(int x, int y, int w, int h, int gid);
    bool blocks(int x, int y) const;

private:
    int _width, _height;
    std::vector<int> _gids;
};

}  // namespace mapgen
