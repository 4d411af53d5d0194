#pragma once

// The route search written out plainly over cells of its own, the f value recomputed with its
// square root in every heap comparison, and the random grids it is compared on. The game's
// search must give the same routes cell for cell; the path-finding benchmark times both and a
// test checks them on many grids.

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

// A cell written out plainly, every field its own member behind a virtual accessor, so
// the reference costs what a plain transcription costs however the game keeps its cells.
class PlainCell final {
public:
    virtual int getX() const { return _x; }
    virtual void setX(int x) { _x = x; }
    virtual int getY() const { return _y; }
    virtual void setY(int y) { _y = y; }
    virtual int getLastX() const { return _lastX; }
    virtual void setLastX(int lastX) { _lastX = lastX; }
    virtual int getLastY() const { return _lastY; }
    virtual void setLastY(int lastY) { _lastY = lastY; }
    virtual bool getMarked() const { return _marked; }
    virtual void setMarked(bool marked) { _marked = marked; }
    virtual float getDistance() const { return _distance; }
    virtual void setDistance(float distance) { _distance = distance; }
    virtual bool getPassable() const { return _passable; }
    virtual void setPassable(bool passable) { _passable = passable; }
    virtual int getDrawProgress() const { return _drawProgress; }
    virtual void setDrawProgress(int drawProgress) { _drawProgress = drawProgress; }
    void setWeight(int weight) { _weight = weight; }
    int getWeight() const { return _weight; }

private:
    int _x = -1;
    int _y = -1;
    int _lastX = -1;
    int _lastY = -1;
    bool _marked = false;
    float _distance = 0.0f;
    bool _passable = true;
    int _drawProgress = 0;
    int _weight = 1;
};

using PlainCells = Array2D<PlainCell>;

// A copy of everything the game's cells hold, search state included.
inline PlainCells copyOf(const Array2D<Cell>& cells) {
    PlainCells plain(cells.Width(), cells.Height());
    for (int y = 0; y < cells.Height(); ++y) {
        for (int x = 0; x < cells.Width(); ++x) {
            const Cell* cell = cells.Get(x, y);
            auto copy = std::make_unique<PlainCell>();
            copy->setX(cell->getX());
            copy->setY(cell->getY());
            copy->setLastX(cell->getLastX());
            copy->setLastY(cell->getLastY());
            copy->setMarked(cell->getMarked());
            copy->setDistance(cell->getDistance());
            copy->setPassable(cell->getPassable());
            copy->setDrawProgress(cell->getDrawProgress());
            copy->setWeight(cell->getWeight());
            plain.Set(x, y, std::move(copy));
        }
    }
    return plain;
}

inline float plainF(const PlainCell* cell) {
    const float dx = static_cast<float>(g_goalX - cell->getX());
    const float dy = static_cast<float>(g_goalY - cell->getY());
    return cell->getDistance() +
           static_cast<float>(std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                        static_cast<double>(dy) * static_cast<double>(dy)));
}

struct PlainOrder {
    bool operator()(const PlainCell* a, const PlainCell* b) const {
        return !(plainF(a) <= plainF(b));
    }
};

inline void plainSearch(const PlainCells& cells, int sx, int sy, int gx, int gy) {
    std::vector<PlainCell*> open{cells.Get(sx, sy)};
    std::make_heap(open.begin(), open.end(), PlainOrder());
    cells.Get(sx, sy)->setMarked(true);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), PlainOrder());
        PlainCell* current = open.back();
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
            PlainCell* next = cells.Get(nx, ny);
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

inline std::deque<engine::Vec2> findPath(const PlainCells& cells, const engine::Vec2& from,
                                         const engine::Vec2& to) {
    for (int i = 0; i < cells.Size(); ++i) {
        PlainCell* cell = cells.Get(i % cells.Width(), i / cells.Width());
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
    for (const PlainCell* cell = cells.Get(g_goalX, g_goalY); cell->getLastX() != -1;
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
