/*
 * Checks the state a new cell reports and how setting a weight also decides whether the cell can
 * be entered. A Cell is built on a CellStore and an index into it, so each test creates the store
 * first and keeps it alive as long as the cell.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "world/Cell.h"

namespace {

struct WeightCase {
    const char* name;
    int weight;
    bool passableBefore;
    int expectedWeight;
    bool expectedPassable;
};
void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << c.name;
}

class CellWeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CellWeightTest, SetsCostAndPassability) {
    const WeightCase& c = GetParam();
    CellStore store(1);
    Cell cell(store, 0);
    // Has to come before setWeight, which may overwrite it; the starting value shows whether a
    // weight changes passability or leaves it alone.
    cell.setPassable(c.passableBefore);
    cell.setWeight(c.weight);
    EXPECT_EQ(cell.getWeight(), c.expectedWeight);
    EXPECT_EQ(cell.getPassable(), c.expectedPassable);
}

// Weights 0, 1 and 3 open the cell and 4 closes it. 5 and 9 are ignored: the weight stays at its
// initial 1 and passability keeps its earlier value.
INSTANTIATE_TEST_SUITE_P(Weights, CellWeightTest,
                         ::testing::Values(WeightCase{"floorOpens", 1, false, 1, true},
                                           WeightCase{"wall", 4, true, 4, false},
                                           WeightCase{"freeStep", 0, false, 0, true},
                                           WeightCase{"costlyFloor", 3, true, 3, true},
                                           WeightCase{"fiveIsNoCost", 5, false, 1, false},
                                           WeightCase{"nineIsNoCost", 9, true, 1, true}),
                         CaseName());

TEST(Cell, StartsUnreachedAndOpen) {
    CellStore store(1);
    const Cell cell(store, 0);
    EXPECT_EQ(cell.getX(), -1);
    EXPECT_EQ(cell.getY(), -1);
    EXPECT_EQ(cell.getLastX(), -1);
    EXPECT_EQ(cell.getLastY(), -1);
    EXPECT_FALSE(cell.getMarked());
    EXPECT_EQ(cell.getDistance(), 0.0f);
    EXPECT_TRUE(cell.getPassable());
    EXPECT_EQ(cell.getDrawProgress(), 0);
    EXPECT_EQ(cell.getWeight(), 1);
}

}  // namespace
