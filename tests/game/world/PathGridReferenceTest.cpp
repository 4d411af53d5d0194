#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "PathSearchReference.h"
#include "engine/base/Random.h"

namespace {

// Everything a cell reports, the distance as its bits so that NaNs compare too; equal snapshots
// mean both searches explored alike and left the grid alike.
using CellState = std::tuple<bool, uint32_t, int, int, int, bool, int>;

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Of the game's cells or the reference's own.
template <typename CellType>
std::vector<CellState> snapshot(const Array2D<CellType>& cells) {
    std::vector<CellState> states;
    for (int y = 0; y < cells.Height(); ++y) {
        for (int x = 0; x < cells.Width(); ++x) {
            const CellType* cell = cells.Get(x, y);
            states.emplace_back(cell->getMarked(), bitsOf(cell->getDistance()), cell->getLastX(),
                                cell->getLastY(), cell->getDrawProgress(), cell->getPassable(),
                                cell->getWeight());
        }
    }
    return states;
}

engine::Vec2 randomCellCentre(int width, int height) {
    return reference::centreOf(engine::random(0, width - 1), engine::random(0, height - 1));
}

Cell* randomCell(const PathGrid& grid) {
    return grid.getCells().Get(engine::random(0, grid.getCells().Width() - 1),
                               engine::random(0, grid.getCells().Height() - 1));
}

// Mostly numbers near what a search finds, now and then one it never would.
float oddDistance() {
    constexpr float kOdd[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.0f};
    const int pick = engine::random(0, 15);
    return pick < 4 ? kOdd[pick] : engine::random(-5.0f, 40.0f);
}

// Changes a few cells through their setters the way other code might between two searches:
// search state left behind (marks, distances above and below what a search would find,
// predecessors, drawing progress) and new walls, floors and costs.
void scribble(const PathGrid& grid) {
    const int changes = engine::random(1, 12);
    for (int i = 0; i < changes; ++i) {
        Cell* cell = randomCell(grid);
        switch (engine::random(0, 5)) {
            case 0:
                cell->setMarked(engine::random(0, 1) == 1);
                break;
            case 1:
                cell->setDistance(oddDistance());
                break;
            case 2:
                cell->setLastX(engine::random(-1, grid.getCells().Width()));
                cell->setLastY(engine::random(-1, grid.getCells().Height()));
                break;
            case 3:
                cell->setDrawProgress(engine::random(1, 9));
                break;
            case 4:
                cell->setPassable(engine::random(0, 1) == 1);
                break;
            default:
                cell->setWeight(engine::random(0, 6));
                break;
        }
    }
}

struct RandomGrid {
    int width;
    int height;
    float wallChance;
    bool weighted;
};

// Every shape up to 32 × 32, sparse to crowded with walls, half of them with cells of weight 0
// to 3, which make shorter ways to already reached cells (and so heap rebuilds) common.
RandomGrid randomShape(int round) {
    constexpr float kWallChances[] = {0.0f, 0.2f, 0.4f};
    return RandomGrid{engine::random(1, 32), engine::random(1, 32), kWallChances[round % 3],
                      round % 2 == 1};
}

std::unique_ptr<PathGrid> makeGrid(const RandomGrid& shape) {
    return reference::makeRandomGrid(shape.width, shape.height, shape.wallChance, shape.weighted);
}

// Several searches between random cells (walls included) on each grid, so that each search
// starts from what the previous one left, and every other grid changed by hand in between.
TEST(PathGridReference, MatchesThePlainSearchOnRandomGrids) {
    engine::Random::seed(7);
    for (int round = 0; round < 300; ++round) {
        const RandomGrid shape = randomShape(round);
        auto grid = makeGrid(shape);
        for (int search = 0; search < 3; ++search) {
            if (round % 2 == 0) {
                scribble(*grid);
            }
            const engine::Vec2 from = randomCellCentre(shape.width, shape.height);
            const engine::Vec2 to = randomCellCentre(shape.width, shape.height);

            const reference::PlainCells plain = reference::copyOf(grid->getCells());
            const auto route = grid->findPath(from, to);
            const auto expected = reference::findPath(plain, from, to);
            ASSERT_EQ(route, expected) << "round " << round << ", search " << search;
            ASSERT_EQ(snapshot(grid->getCells()), snapshot(plain))
                << "round " << round << ", search " << search;
        }
    }
}

// The plain clearing, cell by cell.
void clearByHand(const PathGrid& grid) {
    for (int y = 0; y < grid.getCells().Height(); ++y) {
        for (int x = 0; x < grid.getCells().Width(); ++x) {
            Cell* cell = grid.getCells().Get(x, y);
            cell->setMarked(false);
            cell->setDistance(0.0f);
            cell->setLastX(-1);
            cell->setLastY(-1);
            cell->setDrawProgress(0);
        }
    }
}

// The search run on its own over whatever the cells hold: after a search, after clearCells,
// after changes by hand, from starts and towards goals off the grid, and from a start whose
// distance is not a number (every f the search then computes is NaN, and no f is ≤ another).
// Two grids built and changed alike, one searched by the game and one by the reference.
TEST(PathGridReference, MatchesThePlainSearchStartedDirectly) {
    engine::Random::seed(11);
    for (int round = 0; round < 300; ++round) {
        const RandomGrid shape = randomShape(round);
        const uint32_t seed = static_cast<uint32_t>(engine::random(0, 1 << 30));
        auto prepare = [&](PathGrid& grid, void (*clear)(PathGrid&)) {
            engine::Random::seed(seed);
            grid.findPath(randomCellCentre(shape.width, shape.height),
                          randomCellCentre(shape.width, shape.height));
            scribble(grid);
            if (round % 3 != 0) {
                clear(grid);
            }
            scribble(grid);
        };
        engine::Random::seed(seed);
        auto game = makeGrid(shape);
        engine::Random::seed(seed);
        auto plain = makeGrid(shape);
        prepare(*game, [](PathGrid& grid) { grid.clearCells(); });
        prepare(*plain, [](PathGrid& grid) { clearByHand(grid); });
        ASSERT_EQ(snapshot(game->getCells()), snapshot(plain->getCells())) << "round " << round;
        const reference::PlainCells plainCells = reference::copyOf(plain->getCells());

        const int startX = engine::random(-1, shape.width);
        const int startY = engine::random(-1, shape.height);
        if (round % 4 == 0) {
            constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
            game->getCells().Get(startX, startY)->setDistance(kNaN);
            plainCells.Get(startX, startY)->setDistance(kNaN);
        }
        g_goalX = engine::random(-1, shape.width);
        g_goalY = engine::random(-1, shape.height);
        game->startPathFinding(AStarOrder(), startX, startY, g_goalX, g_goalY);
        reference::plainSearch(plainCells, startX, startY, g_goalX, g_goalY);
        ASSERT_EQ(snapshot(game->getCells()), snapshot(plainCells)) << "round " << round;
    }
}

}  // namespace
