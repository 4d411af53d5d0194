#include <gtest/gtest.h>

#include "world/Cell.h"

namespace {

struct WeightCase {
    int weight;
    bool passableBefore;
    int expectedWeight;
    bool expectedPassable;
};

class CellWeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CellWeightTest, SetsCostAndPassability) {
    const WeightCase& c = GetParam();
    Cell cell;
    cell.setPassable(c.passableBefore);
    cell.setWeight(c.weight);
    EXPECT_EQ(cell.getWeight(), c.expectedWeight);
    EXPECT_EQ(cell.getPassable(), c.expectedPassable);
}

INSTANTIATE_TEST_SUITE_P(Weights, CellWeightTest,
                         ::testing::Values(WeightCase{1, false, 1, true},   // floor reopens
                                           WeightCase{4, true, 4, false},   // wall
                                           WeightCase{0, false, 0, true},   // free step
                                           WeightCase{3, true, 3, true},    // costly floor
                                           WeightCase{5, false, 1, false},  // not a cost
                                           WeightCase{9, true, 1, true}));

TEST(Cell, StartsUnreachedAndOpen) {
    const Cell cell;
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
