#include "world/PathGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/EngineReset.h"

int xLineCount = 0;
int yLineCount = 0;

namespace {

const engine::ResetStep kForgetTheGridSize([] {
    xLineCount = 0;
    yLineCount = 0;
});

int side(int cells) {
    return std::clamp(cells, 0, PathGrid::kMaxSide);
}

// Truncates towards zero like the cell mapping of the map, refusing what falls off the grid
// before converting, so no float is ever out of range for an int.
bool cellOf(const engine::Vec2& point, const Array2D<Cell>& cells, int& cellX, int& cellY) {
    const float x = std::trunc(point.x / PathGrid::kCellSize);
    const float y = std::trunc(point.y / PathGrid::kCellSize);
    if (!(x >= 0.0f && x < static_cast<float>(cells.Width()) && y >= 0.0f &&
          y < static_cast<float>(cells.Height()))) {
        return false;
    }
    cellX = static_cast<int>(x);
    cellY = static_cast<int>(y);
    return true;
}

// The heuristic read from the grid's table, for a goal on the grid.
struct TableLine {
    const StraightLines& lines;
    int goalX;
    int goalY;
    float operator()(int x, int y) const { return lines.at(goalX - x, goalY - y); }
};

// The heuristic worked out for each cell, for a goal anywhere.
struct ComputedLine {
    float operator()(int x, int y) const {
        return AStarOrder::straightLine(g_goalX - x, g_goalY - y);
    }
};

template <typename Line>
int32_t keyOf(const Line& line, float distance, int x, int y) {
    return AStarOrder::keyOf(distance + line(x, y));
}

template <typename Line>
OpenCell openCell(const Line& line, float distance, int x, int y) {
    return OpenCell{keyOf(line, distance, x, y), static_cast<uint16_t>(x),
                    static_cast<uint16_t>(y)};
}

}  // namespace

PathGrid::PathGrid(int width, int height)
    : _stride(side(width) + 2),
      _store(static_cast<size_t>(_stride) * static_cast<size_t>(side(height) + 2)),
      _cells(side(width), side(height)),
      _open(static_cast<size_t>(_cells.Size())),
      _straightLines(_cells.Width(), _cells.Height()) {
    std::fill(_store.flags.begin(), _store.flags.end(), 0);
    for (int y = 0; y < _cells.Height(); ++y) {
        for (int x = 0; x < _cells.Width(); ++x) {
            auto cell = std::make_unique<Cell>(_store, slotOf(x, y));
            cell->setX(x);
            cell->setY(y);
            cell->setPassable(true);
            _cells.Set(x, y, std::move(cell));
        }
    }
    xLineCount = _cells.Width();
    yLineCount = _cells.Height();
}

std::deque<engine::Vec2> PathGrid::findPath(const engine::Vec2& from, const engine::Vec2& to) {
    clearCells();
    int startX = 0;
    int startY = 0;
    int goalX = 0;
    int goalY = 0;
    if (!cellOf(from, _cells, startX, startY) || !cellOf(to, _cells, goalX, goalY)) {
        return {};
    }
    g_goalX = goalX;
    g_goalY = goalY;
    startPathFinding(AStarOrder(), startX, startY, goalX, goalY);
    return fullFillPathData(startX, startY, goalX, goalY);
}

void PathGrid::clearCells() {
    _store.clearSearch();
}

template <typename Order, typename Line>
void PathGrid::visitNeighbour(const Order& order, const Line& line, int x, int y, size_t slot,
                              float fromDistance, int fromX, int fromY) {
    constexpr uint8_t kReached = CellStore::kPassable | CellStore::kMarked;
    const uint8_t flags = _store.flags[slot];
    const float cost = static_cast<float>(1.0 * _store.weight[slot] + fromDistance);
    if (flags == CellStore::kPassable) {
        _store.flags[slot] = kReached;
        _store.distance[slot] = cost;
        _store.lastX[slot] = fromX;
        _store.lastY[slot] = fromY;
        _open.push(order, openCell(line, cost, x, y));
    } else if ((flags == kReached) & (_store.distance[slot] > cost)) {
        // A shorter way to a cell already reached: its place in the heap is stale, so the heap
        // is rebuilt whole, even when the cell has already left it.
        _store.distance[slot] = cost;
        _store.lastX[slot] = fromX;
        _store.lastY[slot] = fromY;
        _open.rebuild(order, x, y, keyOf(line, cost, x, y));
    }
}

void PathGrid::startPathFinding(const AStarOrder& order, int startX, int startY, int goalX,
                                int goalY) {
    if (_cells.Size() == 0) {
        return;
    }
    // The start is the cell Get finds, even for coordinates off the grid.
    const int startIndex = _cells.IndexOf(startX, startY);
    const int x = startIndex % _cells.Width();
    const int y = startIndex / _cells.Width();
    // A start of NaN distance passes NaN on to every cell it reaches, and the keys of AStarOrder
    // do not order NaN as the floats do.
    if (std::isnan(_store.distance[slotOf(x, y)])) {
        search(UnorderedOrder(), ComputedLine(), x, y, goalX, goalY);
    } else if (g_goalX >= 0 && g_goalX < _cells.Width() && g_goalY >= 0 &&
               g_goalY < _cells.Height()) {
        // Every offset from a cell to a goal on the grid is in the table.
        search(order, TableLine{_straightLines, g_goalX, g_goalY}, x, y, goalX, goalY);
    } else {
        search(order, ComputedLine(), x, y, goalX, goalY);
    }
}

template <typename Order, typename Line>
void PathGrid::search(const Order& order, const Line& line, int x, int y, int goalX, int goalY) {
    const size_t start = slotOf(x, y);
    _store.flags[start] |= CellStore::kMarked;
    _open.clear();
    _open.push(order, openCell(line, _store.distance[start], x, y));
    const size_t stride = static_cast<size_t>(_stride);
    while (!_open.empty()) {
        const OpenCell current = _open.pop(order);
        const int cx = current.x;
        const int cy = current.y;
        if (cx == goalX && cy == goalY) {
            break;
        }
        const size_t slot = slotOf(cx, cy);
        const float distance = _store.distance[slot];
        // Up, right, down, left: among equally good routes the earlier direction wins. Written
        // out, not looped, so that each step's slot is a constant offset.
        visitNeighbour(order, line, cx, cy + 1, slot + stride, distance, cx, cy);
        visitNeighbour(order, line, cx + 1, cy, slot + 1, distance, cx, cy);
        visitNeighbour(order, line, cx, cy - 1, slot - stride, distance, cx, cy);
        visitNeighbour(order, line, cx - 1, cy, slot - 1, distance, cx, cy);
    }
    _open.clear();
}

std::deque<engine::Vec2> PathGrid::fullFillPathData(int /*startX*/, int /*startY*/, int goalX,
                                                    int goalY) const {
    // Walked goal first into a buffer that keeps its room from route to route, then handed out
    // in one piece: a queue grown at the front takes a block at a time.
    _backwards.clear();
    const Cell* cell = _cells.Get(goalX, goalY);
    while (cell != nullptr && cell->getLastX() != -1) {
        _backwards.emplace_back(static_cast<float>(cell->getX()), static_cast<float>(cell->getY()));
        cell = _cells.Get(cell->getLastX(), cell->getLastY());
    }
    return std::deque<engine::Vec2>(_backwards.rbegin(), _backwards.rend());
}
