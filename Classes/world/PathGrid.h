#pragma once

#include <deque>

#include "engine/base/Vec2.h"
#include "world/AStarOrder.h"
#include "world/Array2D.h"
#include "world/Cell.h"
#include "world/OpenList.h"

// The dimensions of the path grid of the running battle, which bound the search. Building a grid
// sets them.
extern int xLineCount;
extern int yLineCount;

// The battlefield's grid of path cells and the route search over it: A* with four-way moves,
// step costs scaled by the entered cell's weight and a straight-line heuristic. Ties between
// equally good routes are decided by the neighbour order and the heap's own order, so the same
// grid always yields the same route.
class PathGrid {
public:
    static constexpr float kCellSize = 60.0f;

    // Makes width × height empty slots, to be filled by the map.
    PathGrid(int width, int height);

    Array2D<Cell>& getCells() { return _cells; }
    const Array2D<Cell>& getCells() const { return _cells; }

    // The route in cell coordinates from the cell after the start's up to the goal's, for two
    // world points in pixels; empty when the goal is unreachable, equals the start, or either
    // point lies off the grid.
    std::deque<engine::Vec2> findPath(const engine::Vec2& from, const engine::Vec2& to);

    void clearCells();
    // Leaves each reached cell's predecessor on its best known route.
    void startPathFinding(const AStarOrder& order, int startX, int startY, int goalX, int goalY);
    // Walks the predecessors back from the goal.
    std::deque<engine::Vec2> fullFillPathData(int startX, int startY, int goalX, int goalY) const;

private:
    void visitNeighbour(const AStarOrder& order, const Cell& current, int x, int y);

    Array2D<Cell> _cells;
    // Reused by every search: each cell enters it at most once, so it never grows past the grid.
    OpenList _open;
};
