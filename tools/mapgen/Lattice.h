#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Rng.h"
#include "TileGrid.h"

namespace mapgen {

// A coarse grid of rooms separated by two-tile walls on even tile lines, so that every wall
// fills whole 60-pixel path cells. Rooms are opened into one another by a random spanning tree
// (every room reachable) and then by extra openings that make loops.
class Lattice {
public:
    // wallX / wallY: the first tile of every wall line across / along the map, ascending.
    // Walls stop `edgeGap` tiles short of the map's edges.
    Lattice(int width, int height, std::vector<int> wallX, std::vector<int> wallY, int edgeGap = 0);

    int columns() const { return static_cast<int>(_wallX.size()) + 1; }
    int rows() const { return static_cast<int>(_wallY.size()) + 1; }
    // Tile range [x0, x1) x [y0, y1) of a room's floor.
    void room(int column, int row, int& x0, int& y0, int& x1, int& y1) const;
    // Tile corner at the centre of a room's floor.
    void roomCentre(int column, int row, int& x, int& y) const;

    void carveSpanningTree(gen::Rng& rng);
    void openExtra(gen::Rng& rng, double share);
    // Rooms ordered by how many openings lie between them and the given room.
    std::vector<int> distancesFrom(int column, int row) const;

    // Draws the closed walls and the posts between them. pickWall chooses each wall's GID;
    // posts with no wall left beside them become cover with probability coverShare.
    template <typename PickWall>
    void draw(TileGrid& ground, gen::Rng& rng, PickWall pickWall, double coverShare,
              int coverGid) const;

    bool eastOpen(int c, int r) const { return _east[c + r * columns()]; }
    bool northOpen(int c, int r) const { return _north[c + r * columns()]; }

private:
    void open(int c, int r, int dc, int dr);

    int _width, _height, _edgeGap;
    std::vector<int> _wallX, _wallY;
    std::vector<char> _east, _north;  // opening to the right / upper neighbour
};

template <typename PickWall>
void Lattice::draw(TileGrid& ground, gen::Rng& rng, PickWall pickWall, double coverShare,
                   int coverGid) const {
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            int x0, y0, x1, y1;
            room(c, r, x0, y0, x1, y1);
            // The wall is picked even where the edge gap leaves none of it, so a gap never
            // changes what the rest of the map draws.
            const int wy0 = std::max(y0, _edgeGap), wy1 = std::min(y1, _height - _edgeGap);
            const int wx0 = std::max(x0, _edgeGap), wx1 = std::min(x1, _width - _edgeGap);
            if (c + 1 < columns() && !eastOpen(c, r))
                ground.fill(x1, wy0, 2, wy1 - wy0, pickWall(rng));
            if (r + 1 < rows() && !northOpen(c, r))
                ground.fill(wx0, y1, wx1 - wx0, 2, pickWall(rng));
        }
    }
    for (std::size_t i = 0; i < _wallX.size(); ++i) {
        for (std::size_t j = 0; j < _wallY.size(); ++j) {
            int c = static_cast<int>(i), r = static_cast<int>(j);
            bool walled =
                !eastOpen(c, r) || !eastOpen(c, r + 1) || !northOpen(c, r) || !northOpen(c + 1, r);
            if (walled) {
                ground.fill(_wallX[i], _wallY[j], 2, 2, pickWall(rng));
            } else if (rng.unit() < coverShare) {
                ground.fill(_wallX[i], _wallY[j], 2, 2, coverGid);
            }
        }
    }
}

}  // namespace mapgen
