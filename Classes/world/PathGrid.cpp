#include "world/PathGrid.h"

#include <cmath>

int xLineCount = 0;
int yLineCount = 0;

namespace {

struct Step {
    int dx;
    int dy;
};
// Up, right, down, left: among equally good routes the earlier direction wins.
constexpr Step kNeighbourSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool isOnGrid(int x, int y) {
    return x >= 0 && x < xLineCount && y >= 0 && y < yLineCount;
}

// Truncates towards zero like the cell mapping of the map, refusing what falls off the grid
// before converting, so no float is ever out of range for an int.
bool cellOf(const engine::Vec2& point, int& cellX, int& cellY) {
    const float x = std::trunc(point.x / PathGrid::kCellSize);
    const float y = std::trunc(point.y / PathGrid::kCellSize);
    if (!(x >= 0.0f && x < static_cast<float>(xLineCount) && y >= 0.0f &&
          y < static_cast<float>(yLineCount))) {
        return false;
    }
    cellX = static_cast<int>(x);
    cellY = static_cast<int>(y);
    return true;
}

}  // namespace

PathGrid::PathGrid(int width, int height)
    : _cells(width, height), _open(static_cast<size_t>(_cells.Size())) {
    xLineCount = _cells.Width();
    yLineCount = _cells.Height();
}

std::deque<engine::Vec2> PathGrid::findPath(const engine::Vec2& from, const engine::Vec2& to) {
    clearCells();
    int startX = 0;
    int startY = 0;
    int goalX = 0;
    int goalY = 0;
    if (!cellOf(from, startX, startY) || !cellOf(to, goalX, goalY)) {
        return {};
    }
    g_goalX = goalX;
    g_goalY = goalY;
    startPathFinding(AStarOrder(), startX, startY, goalX, goalY);
    return fullFillPathData(startX, startY, goalX, goalY);
}

void PathGrid::clearCells() {
    for (int y = 0; y < _cells.Height(); ++y) {
        for (int x = 0; x < _cells.Width(); ++x) {
            Cell* cell = _cells.Get(x, y);
            cell->setMarked(false);
            cell->setDistance(0.0f);
            cell->setLastX(-1);
            cell->setLastY(-1);
            cell->setDrawProgress(0);
        }
    }
}

void PathGrid::startPathFinding(const AStarOrder& order, int startX, int startY, int goalX,
                                int goalY) {
    Cell* start = _cells.Get(startX, startY);
    start->setMarked(true);
    _open.clear();
    _open.push(order, OpenCell{order.f(*start), start});
    while (!_open.empty()) {
        const Cell* current = _open.pop(order).cell;
        if (current->getX() == goalX && current->getY() == goalY) {
            break;
        }
        for (const Step& step : kNeighbourSteps) {
            visitNeighbour(order, *current, current->getX() + step.dx, current->getY() + step.dy);
        }
    }
    _open.clear();
}

void PathGrid::visitNeighbour(const AStarOrder& order, const Cell& current, int x, int y) {
    if (!isOnGrid(x, y)) {
        return;
    }
    Cell* next = _cells.Get(x, y);
    if (!next->getPassable()) {
        return;
    }
    const float cost = static_cast<float>(1.0 * next->getWeight() + current.getDistance());
    const bool firstVisit = !next->getMarked();
    if (!firstVisit && !(next->getDistance() > cost)) {
        return;
    }
    next->setMarked(true);
    next->setLastX(current.getX());
    next->setLastY(current.getY());
    next->setDistance(cost);
    const float f = order.f(*next);
    if (firstVisit) {
        _open.push(order, OpenCell{f, next});
    } else {
        // A shorter way to a cell already reached: its place in the heap is stale, so the heap
        // is rebuilt whole, even when the cell has already left it.
        _open.rebuild(order, next, f);
    }
}

std::deque<engine::Vec2> PathGrid::fullFillPathData(int /*startX*/, int /*startY*/, int goalX,
                                                    int goalY) const {
    std::deque<engine::Vec2> route;
    const Cell* cell = _cells.Get(goalX, goalY);
    while (cell->getLastX() != -1) {
        route.push_front(
            engine::Vec2(static_cast<float>(cell->getX()), static_cast<float>(cell->getY())));
        cell = _cells.Get(cell->getLastX(), cell->getLastY());
    }
    return route;
}
