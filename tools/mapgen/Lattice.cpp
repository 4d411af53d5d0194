/*
 * Keeps a maze as two flag arrays, one for openings to the right and one for openings upwards,
 * both indexed column + row * columns(). Carving a spanning tree connects the rooms, extra
 * openings then add loops, and the distance search and drawing read the result. Carve before
 * asking for distances, because the flags start closed.
 */
#include "Lattice.h"

#include <deque>
#include <utility>

namespace mapgen {

// The flag arrays are sized by columns() and rows(), which read the wall vectors, so those members
// must stay declared before them.
Lattice::Lattice(int width, int height, std::vector<int> wallX, std::vector<int> wallY, int edgeGap)
    : _width(width),
      _height(height),
      _edgeGap(edgeGap),
      _wallX(std::move(wallX)),
      _wallY(std::move(wallY)),
      _east(columns() * rows(), 0),
      _north(columns() * rows(), 0) {}

// A wall is two tiles thick, hence the + 2: with walls at 6 and 14, column 0 spans 0 to 6 and
// column 1 spans 8 to 14.
void Lattice::room(int column, int row, int& x0, int& y0, int& x1, int& y1) const {
    x0 = column == 0 ? 0 : _wallX[column - 1] + 2;
    x1 = column == columns() - 1 ? _width : _wallX[column];
    y0 = row == 0 ? 0 : _wallY[row - 1] + 2;
    y1 = row == rows() - 1 ? _height : _wallY[row];
}

void Lattice::roomCentre(int column, int row, int& x, int& y) const {
    int x0, y0, x1, y1;
    room(column, row, x0, y0, x1, y1);
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
}

// An opening left or down is stored with the neighbour: (3, 2) going left sets the east flag of
// (2, 2).
void Lattice::open(int c, int r, int dc, int dr) {
    if (dc < 0 || dr < 0) {
        c += dc;
        r += dr;
        dc = -dc;
        dr = -dr;
    }
    (dc ? _east : _north)[c + r * columns()] = 1;
}

// Depth-first walk: a room stays on the stack until it has no unseen neighbour, so dead ends
// backtrack.
void Lattice::carveSpanningTree(gen::Rng& rng) {
    std::vector<char> seen(columns() * rows(), 0);
    std::vector<std::pair<int, int>> stack{{rng.below(columns()), rng.below(rows())}};
    seen[stack[0].first + stack[0].second * columns()] = 1;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
        auto [c, r] = stack.back();
        int choices[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            int nc = c + steps[k][0], nr = r + steps[k][1];
            if (nc >= 0 && nr >= 0 && nc < columns() && nr < rows() && !seen[nc + nr * columns()]) {
                choices[n++] = k;
            }
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        int k = choices[rng.below(n)];
        open(c, r, steps[k][0], steps[k][1]);
        seen[(c + steps[k][0]) + (r + steps[k][1]) * columns()] = 1;
        stack.push_back({c + steps[k][0], r + steps[k][1]});
    }
}

void Lattice::openExtra(gen::Rng& rng, double share) {
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            // The bounds test comes first, so border sides use up no random number.
            if (c + 1 < columns() && rng.unit() < share)
                _east[c + r * columns()] = 1;
            if (r + 1 < rows() && rng.unit() < share)
                _north[c + r * columns()] = 1;
        }
    }
}

// Breadth-first, so the first visit gives the fewest openings. The result is indexed by room, with
// -1 for unreached ones.
std::vector<int> Lattice::distancesFrom(int column, int row) const {
    std::vector<int> dist(columns() * rows(), -1);
    std::deque<std::pair<int, int>> queue{{column, row}};
    dist[column + row * columns()] = 0;
    while (!queue.empty()) {
        auto [c, r] = queue.front();
        queue.pop_front();
        int here = dist[c + r * columns()];
        auto visit = [&](int nc, int nr, bool opening) {
            if (!opening || dist[nc + nr * columns()] >= 0)
                return;
            dist[nc + nr * columns()] = here + 1;
            queue.push_back({nc, nr});
        };
        if (c + 1 < columns())
            visit(c + 1, r, eastOpen(c, r));
        if (c > 0)
            visit(c - 1, r, eastOpen(c - 1, r));
        if (r + 1 < rows())
            visit(c, r + 1, northOpen(c, r));
        if (r > 0)
            visit(c, r - 1, northOpen(c, r - 1));
    }
    return dist;
}

}  // namespace mapgen
