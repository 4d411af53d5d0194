#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PathSearchReference.h"
#include "support/CaseName.h"
#include "world/PathGrid.h"

namespace {

using CellList = std::vector<std::pair<int, int>>;

// A grid drawn as text, top row first: '.' floor, '#' wall, a digit that weight.
std::unique_ptr<PathGrid> gridFromPicture(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    auto grid = std::make_unique<PathGrid>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char mark = rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
            grid->getCells().Get(x, y)->setWeight(mark == '#' ? 4 : mark == '.' ? 1 : mark - '0');
        }
    }
    return grid;
}

CellList cellsOf(const std::deque<engine::Vec2>& route) {
    CellList cells;
    for (const engine::Vec2& point : route) {
        cells.emplace_back(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    return cells;
}

CellList findCells(PathGrid& grid, std::pair<int, int> from, std::pair<int, int> to) {
    return cellsOf(grid.findPath(reference::centreOf(from.first, from.second),
                                 reference::centreOf(to.first, to.second)));
}

CellList markedCells(const PathGrid& grid) {
    CellList marked;
    for (int y = 0; y < grid.getCells().Height(); ++y) {
        for (int x = 0; x < grid.getCells().Width(); ++x) {
            if (grid.getCells().Get(x, y)->getMarked()) {
                marked.emplace_back(x, y);
            }
        }
    }
    return marked;
}

TEST(PathGrid, FollowsAStraightCorridor) {
    auto grid = gridFromPicture({"..."});
    EXPECT_EQ(cellsOf(grid->findPath({10.0f, 50.0f}, {170.0f, 0.0f})), (CellList{{1, 0}, {2, 0}}));
}

TEST(PathGrid, StartInTheGoalCellGivesNoRoute) {
    auto grid = gridFromPicture({"...", "..."});
    EXPECT_TRUE(grid->findPath({70.0f, 70.0f}, {119.0f, 61.0f}).empty());
}

TEST(PathGrid, DetoursAroundCostlyCells) {
    auto grid = gridFromPicture({"....",  //
                                 ".33."});
    EXPECT_EQ(findCells(*grid, {0, 0}, {3, 0}), (CellList{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 0}}));
}

TEST(PathGrid, RunsAgainOnTheSameGrid) {
    auto grid = gridFromPicture({"...", ".#.", "..."});
    const CellList first = findCells(*grid, {0, 0}, {2, 2});
    EXPECT_EQ(findCells(*grid, {2, 2}, {0, 0}).size(), first.size());
    EXPECT_EQ(findCells(*grid, {0, 0}, {2, 2}), first);
}

// Equally short routes: the earlier neighbour direction (up, right, down, left) and the heap's
// order decide; the 3 × 3 case follows the standard heap operations step by step.
struct TieCase {
    const char* name;
    std::vector<std::string> picture;
    std::pair<int, int> from;
    std::pair<int, int> to;
    CellList route;
};
void PrintTo(const TieCase& c, std::ostream* os) {
    *os << c.name;
}

class PathGridTieTest : public ::testing::TestWithParam<TieCase> {};

TEST_P(PathGridTieTest, PicksTheSameRouteEveryTime) {
    const TieCase& c = GetParam();
    auto grid = gridFromPicture(c.picture);
    EXPECT_EQ(findCells(*grid, c.from, c.to), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, PathGridTieTest,
    ::testing::Values(TieCase{"upBeforeRight", {"..", ".."}, {0, 0}, {1, 1}, {{0, 1}, {1, 1}}},
                      TieCase{"upBeforeLeft", {"..", ".."}, {1, 0}, {0, 1}, {{1, 1}, {0, 1}}},
                      TieCase{"rightBeforeDown", {"..", ".."}, {0, 1}, {1, 0}, {{1, 1}, {1, 0}}},
                      TieCase{"downBeforeLeft", {"..", ".."}, {1, 1}, {0, 0}, {{1, 0}, {0, 0}}},
                      TieCase{"heapOrderAcrossAnOpenSquare",
                              {"...", "...", "..."},
                              {0, 0},
                              {2, 2},
                              {{0, 1}, {1, 1}, {1, 2}, {2, 2}}}),
    CaseName());

// The map on the right: the goal is either a wall or an open cell walled in. Either way the
// search gives up only after reaching every cell it can.
class PathGridUnreachableTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PathGridUnreachableTest, ExploresEverythingReachableAndGivesNoRoute) {
    auto grid = gridFromPicture({"..##",  //
                                 "..#.", "..##", "...."});
    EXPECT_TRUE(findCells(*grid, {0, 0}, GetParam()).empty());
    EXPECT_EQ(
        markedCells(*grid),
        (CellList{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}));
}

INSTANTIATE_TEST_SUITE_P(Goals, PathGridUnreachableTest,
                         ::testing::Values(std::make_pair(3, 3), std::make_pair(3, 2)));

// A point off the grid would otherwise be read as some other cell (x past the row end wraps to
// the next row, past the end to the first cell) and answered with a route there.
struct OffGridCase {
    const char* name;
    engine::Vec2 from;
    engine::Vec2 to;
};
void PrintTo(const OffGridCase& c, std::ostream* os) {
    *os << c.name;
}

class PathGridOffGridTest : public ::testing::TestWithParam<OffGridCase> {};

TEST_P(PathGridOffGridTest, GivesNoRoute) {
    auto grid = gridFromPicture({"...", "..."});
    EXPECT_TRUE(grid->findPath(GetParam().from, GetParam().to).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Points, PathGridOffGridTest,
    ::testing::Values(OffGridCase{"pastTheRightEdge", {30.0f, 30.0f}, {190.0f, 30.0f}},
                      OffGridCase{"aboveTheTop", {30.0f, 30.0f}, {30.0f, 130.0f}},
                      OffGridCase{"leftOfTheEdge", {30.0f, 30.0f}, {-70.0f, 30.0f}},
                      OffGridCase{"tooFarForAnInt", {30.0f, 30.0f}, {1e30f, 30.0f}},
                      OffGridCase{"notANumber", {30.0f, 30.0f}, {NAN, 30.0f}},
                      OffGridCase{"startOffTheGrid", {190.0f, 30.0f}, {30.0f, 90.0f}}),
    CaseName());

// Each new grid sets the battle's grid dimensions; an older grid still searches within its own,
// never wrapping past the end of a row into the next.
TEST(PathGrid, KeepsToItsOwnBoundsWhenAnotherGridIsMadeLater) {
    auto grid = gridFromPicture({".#.",  //
                                 ".#.", "..."});
    const auto larger = gridFromPicture({"......", "......", "......", "......"});
    EXPECT_EQ(findCells(*grid, {2, 2}, {0, 2}),
              (CellList{{2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(findCells(*grid, {0, 0}, {3, 0}).empty());
}

TEST(PathGrid, ClearCellsResetsEverySearchField) {
    auto grid = gridFromPicture({"..", ".."});
    for (int i = 0; i < 4; ++i) {
        Cell* cell = grid->getCells().Get(i % 2, i / 2);
        cell->setMarked(true);
        cell->setDistance(3.0f);
        cell->setLastX(1);
        cell->setLastY(0);
        cell->setDrawProgress(7);
    }
    grid->clearCells();
    for (int i = 0; i < 4; ++i) {
        const Cell* cell = grid->getCells().Get(i % 2, i / 2);
        EXPECT_FALSE(cell->getMarked());
        EXPECT_EQ(cell->getDistance(), 0.0f);
        EXPECT_EQ(cell->getLastX(), -1);
        EXPECT_EQ(cell->getLastY(), -1);
        EXPECT_EQ(cell->getDrawProgress(), 0);
        EXPECT_EQ(cell->getX(), i % 2);
        EXPECT_TRUE(cell->getPassable());
    }
}

}  // namespace
