#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PathSearchReference.h"
#include "engine/base/Random.h"

namespace {

// What a search leaves in one cell; equal snapshots mean both searches explored alike.
using CellState = std::tuple<bool, float, int, int>;

std::vector<CellState> snapshot(const PathGrid& grid) {
    std::vector<CellState> states;
    for (int y = 0; y < grid.getCells().Height(); ++y) {
        for (int x = 0; x < grid.getCells().Width(); ++x) {
            const Cell* cell = grid.getCells().Get(x, y);
            states.emplace_back(cell->getMarked(), cell->getDistance(), cell->getLastX(),
                                cell->getLastY());
        }
    }
    return states;
}

engine::Vec2 randomCellCentre(int width, int height) {
    return reference::centreOf(engine::random(0, width - 1), engine::random(0, height - 1));
}

// Random grids of every shape up to 32 × 32, sparse to crowded with walls, half of them with
// cells of weight 0 to 3, searched between random cells (walls included).
TEST(PathGridReference, MatchesThePlainSearchOnRandomGrids) {
    engine::Random::seed(7);
    constexpr float kWallChances[] = {0.0f, 0.2f, 0.4f};
    for (int round = 0; round < 300; ++round) {
        const int width = engine::random(1, 32);
        const int height = engine::random(1, 32);
        auto grid = reference::makeRandomGrid(width, height, kWallChances[round % 3], round % 2);
        const engine::Vec2 from = randomCellCentre(width, height);
        const engine::Vec2 to = randomCellCentre(width, height);

        const auto expected = reference::findPath(grid->getCells(), from, to);
        const auto expectedState = snapshot(*grid);
        const auto route = grid->findPath(from, to);
        ASSERT_EQ(route, expected) << "round " << round;
        ASSERT_EQ(snapshot(*grid), expectedState) << "round " << round;
    }
}

}  // namespace
