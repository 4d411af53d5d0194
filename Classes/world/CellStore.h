#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The state of many path cells, one array per field, a slot per cell. The route search walks
// these arrays instead of scattered cell objects, and a cell's accessors read and write its slot,
// so what the search leaves is what the cells report.
struct CellStore {
    static constexpr uint8_t kPassable = 1;
    static constexpr uint8_t kMarked = 2;

    // Every slot passable, of weight 1, and as no search has reached it.
    explicit CellStore(size_t slots);

    // Unmarks every slot, with distance 0, no predecessor and drawProgress 0; passability and
    // weight stay.
    void clearSearch();

    std::vector<uint8_t> flags;
    std::vector<int> weight;
    std::vector<float> distance;
    std::vector<int> lastX;
    std::vector<int> lastY;
    std::vector<int> drawProgress;
};
