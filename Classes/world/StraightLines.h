#pragma once

#include <cstdlib>
#include <vector>

// The search heuristic's straight-line distances for every offset within a grid, worked out
// once per grid: the root in the search's inner loop cost more than the lookup.
class StraightLines {
public:
    StraightLines(int width, int height);

    // For |dx| < width and |dy| < height; the same number AStarOrder::straightLine gives, as
    // the sign of an offset cannot change its square.
    float at(int dx, int dy) const {
        return _table[static_cast<size_t>(std::abs(dy)) * _width +
                      static_cast<size_t>(std::abs(dx))];
    }

private:
    size_t _width;
    std::vector<float> _table;
};
