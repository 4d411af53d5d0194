/*
 * Sets up the per-cell arrays and resets them between searches.
 */
#include "world/CellStore.h"

#include <algorithm>

CellStore::CellStore(size_t slots)
    : flags(slots, kPassable),
      weight(slots, 1),
      distance(slots, 0.0f),
      lastX(slots, -1),
      lastY(slots, -1),
      drawProgress(slots, 0) {}

void CellStore::clearSearch() {
    for (uint8_t& bits : flags) {
        // Drops the mark but keeps walls closed; a cell still marked would not count as newly
        // reached.
        bits &= kPassable;
    }
    std::fill(distance.begin(), distance.end(), 0.0f);
    std::fill(lastX.begin(), lastX.end(), -1);
    std::fill(lastY.begin(), lastY.end(), -1);
    std::fill(drawProgress.begin(), drawProgress.end(), 0);
}
