#pragma once

#include <deque>
#include <vector>

#include "engine/base/Vec2.h"
#include "world/AStarOrder.h"
#include "world/Array2D.h"
#include "world/Cell.h"
#include "world/CellStore.h"
#include "world/OpenList.h"
#include "world/StraightLines.h"

// The dimensions of the path grid of the running battle. Building a grid sets them.
extern int xLineCount;
extern int yLineCount;

// The battlefield's grid of path cells and the route search over it: A* with four-way moves,
// step costs scaled by the entered cell's weight and a straight-line heuristic. Ties between
// equally good routes are decided by the neighbour order and the heap's own order, so the same
// grid always yields the same route.
class PathGrid {
public:
    static constexpr float kCellSize = 60.0f;
    // The search keeps cell coordinates in 16 bits, so a grid is cut to this many cells a side;
    // no battlefield comes near it.
    static constexpr int kMaxSide = 65535;

    // Makes width × height cells, each open, of weight 1 and at its own coordinates, for the map
    // to set weights on.
    PathGrid(int width, int height);
    // The cells point into the grid's store.
    PathGrid(const PathGrid&) = delete;
    PathGrid& operator=(const PathGrid&) = delete;

    // The cells themselves may be changed; which cell sits where may not.
    const Array2D<Cell>& getCells() const { return _cells; }

    // The route in cell coordinates from the cell after the start's up to the goal's, for two
    // world points in pixels; empty when the goal is unreachable, equals the start, or either
    // point lies off this grid.
    std::deque<engine::Vec2> findPath(const engine::Vec2& from, const engine::Vec2& to);

    void clearCells();
    // Leaves each reached cell's predecessor on its best known route. The search goes from cell
    // to cell by their places in this grid and stays within its bounds.
    void startPathFinding(const AStarOrder& order, int startX, int startY, int goalX, int goalY);
    // Walks the predecessors back from the goal.
    std::deque<engine::Vec2> fullFillPathData(int startX, int startY, int goalX, int goalY) const;

private:
    // Slots of the store run row by row with a closed border around the grid, so a neighbour
    // is always a slot of its own and never needs a bounds check.
    size_t slotOf(int x, int y) const {
        return static_cast<size_t>(y + 1) * static_cast<size_t>(_stride) +
               static_cast<size_t>(x + 1);
    }
    // The search from the start cell at (x, y) under either ordering, with the heuristic's
    // straight lines looked up or worked out.
    template <typename Order, typename Line>
    void search(const Order& order, const Line& line, int x, int y, int goalX, int goalY);
    // Inlined into the search by force: the compiler would otherwise call it four times per
    // expanded cell.
    template <typename Order, typename Line>
    [[gnu::always_inline]] inline void visitNeighbour(const Order& order, const Line& line, int x,
                                                      int y, size_t slot, float fromDistance,
                                                      int fromX, int fromY);

    int _stride;
    CellStore _store;
    Array2D<Cell> _cells;
    // Reused by every search.
    OpenList _open;
    StraightLines _straightLines;
    // The route from the goal back, reused by every walk.
    mutable std::vector<engine::Vec2> _backwards;
};
