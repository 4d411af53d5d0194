/*
 * Fills a row-by-row table with one distance per non-negative offset, so that at() only has to
 * index dy * width + dx.
 */
#include "world/StraightLines.h"

#include "world/AStarOrder.h"

StraightLines::StraightLines(int width, int height)
    : _width(static_cast<size_t>(width)),
      _table(static_cast<size_t>(width) * static_cast<size_t>(height)) {
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            _table[static_cast<size_t>(dy) * _width + static_cast<size_t>(dx)] =
                AStarOrder::straightLine(dx, dy);
        }
    }
}
