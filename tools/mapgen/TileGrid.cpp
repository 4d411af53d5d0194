/*
 * Sorts tile GIDs into kinds, fills rectangles of a grid and tells whether a tile blocks the way.
 */
#include "TileGrid.h"

namespace mapgen {

Kind kindOf(int gid) {
    // Indexed by GID: 0 and the canopy quarters 7-10 and 17-20 are None.
    static const Kind kinds[21] = {
        Kind::None,      Kind::Open,      Kind::Open, Kind::Solid, Kind::Solid,
        Kind::Breakable, Kind::Breakable, Kind::None, Kind::None,  Kind::None,
        Kind::None,      Kind::Open,      Kind::Open, Kind::Solid, Kind::Solid,
        Kind::Breakable, Kind::Breakable, Kind::None, Kind::None,  Kind::None,
        Kind::None};
    return (gid >= 0 && gid <= 20) ? kinds[gid] : Kind::None;
}

void TileGrid::fill(int x, int y, int w, int h, int gid) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i)
            set(i, j, gid);
    }
}

bool TileGrid::blocks(int x, int y) const {
    // Tiles outside the grid count as None, so they do not block.
    Kind k = inside(x, y) ? kindOf(at(x, y)) : Kind::None;
    return k == Kind::Solid || k == Kind::Breakable;
}

}  // namespace mapgen
