#pragma once

// The route search written out plainly, the f value recomputed with its square root in every
// heap comparison, and the random grids it is compared on. The game's search must give the same
// routes cell for cell; the path-finding benchmark times both and a test checks them on many
// grids.

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Vec2.h"
#include "world/AStarOrder.h"
#include "world/PathGrid.h"

namespace reference {

inline float plainF(const Cell* cell) {
    const float dx = static_cast<float>(g_goalX - cell->getX());
    const float dy = static_cast<float>(g_goalY - cell->getY());
    return cell->getDistance() +
           static_cast<float>(std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                        static_cast<double>(dy) * static_cast<double>(dy)));
}

struct PlainOrder {
    bool operator()(const Cell* a, const Cell* b) const { return !(plainF(a) <= plainF(b)); }
};

inline void plainSearch(const Array2D<Cell>& cells, int sx, int sy, int gx, int gy) {
    std::vector<Cell*> open{cells.Get(sx, sy)};
    std::make_heap(open.begin(), open.end(), PlainOrder());
    cells.Get(sx, sy)->setMarked(true);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), PlainOrder());
        Cell* current = open.back();
        open.pop_back();
        if (current->getX() == gx && current->getY() == gy) {
            break;
        }
        const int nxs[4] = {current->getX(), current->getX() + 1, current->getX(),
                            current->getX() - 1};
        const int nys[4] = {current->getY() + 1, current->getY(), current->getY() - 1,
                            current->getY()};
        for (int i = 0; i < 4; ++i) {
            const int nx = nxs[i];
            const int ny = nys[i];
            if (nx < 0 || nx >= xLineCount || ny < 0 || ny >= yLineCount ||
                !cells.Get(nx, ny)->getPassable()) {
                continue;
            }
            Cell* next = cells.Get(nx, ny);
            const float cost = static_cast<float>(1.0 * next->getWeight() + current->getDistance());
            if (!next->getMarked()) {
                next->setMarked(true);
                next->setLastX(current->getX());
                next->setLastY(current->getY());
                next->setDistance(cost);
                open.push_back(next);
                std::push_heap(open.begin(), open.end(), PlainOrder());
            } else if (next->getDistance() > cost) {
                next->setDistance(cost);
                next->setLastX(current->getX());
                next->setLastY(current->getY());
                std::make_heap(open.begin(), open.end(), PlainOrder());
            }
        }
    }
}

inline std::deque<engine::Vec2> findPath(const Array2D<Cell>& cells, const engine::Vec2& from,
                                         const engine::Vec2& to) {
    for (int i = 0; i < cells.Size(); ++i) {
        Cell* cell = cells.Get(i % cells.Width(), i / cells.Width());
        cell->setMarked(false);
        cell->setDistance(0.0f);
        cell->setLastX(-1);
        cell->setLastY(-1);
        cell->setDrawProgress(0);
    }
    g_goalX = static_cast<int>(to.x / 60);
    g_goalY = static_cast<int>(to.y / 60);
    const int sx = static_cast<int>(from.x / 60);
    const int sy = static_cast<int>(from.y / 60);
    plainSearch(cells, sx, sy, g_goalX, g_goalY);
    std::deque<engine::Vec2> route;
    for (const Cell* cell = cells.Get(g_goalX, g_goalY); cell->getLastX() != -1;
         cell = cells.Get(cell->getLastX(), cell->getLastY())) {
        route.push_front(
            engine::Vec2(static_cast<float>(cell->getX()), static_cast<float>(cell->getY())));
    }
    return route;
}

// The world position of a cell's centre, as a tank standing in it would have.
inline engine::Vec2 centreOf(int x, int y) {
    return engine::Vec2((static_cast<float>(x) + 0.5f) * PathGrid::kCellSize,
                        (static_cast<float>(y) + 0.5f) * PathGrid::kCellSize);
}

// Each cell a wall with the given chance; otherwise of weight 1, or with `weighted` of a random
// weight from 0 to 3, which makes shorter ways to already reached cells (and so heap rebuilds)
// common.
inline std::unique_ptr<PathGrid> makeRandomGrid(int width, int height, float wallChance,
                                                bool weighted) {
    auto grid = std::make_unique<PathGrid>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Cell* cell = grid->getCells().Get(x, y);
            if (engine::rand_0_1() < wallChance) {
                cell->setWeight(4);
            } else {
                cell->setWeight(weighted ? engine::random(0, 3) : 1);
            }
        }
    }
    return grid;
}

}  // namespace reference
