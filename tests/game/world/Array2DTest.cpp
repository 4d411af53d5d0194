/*
 * Tests a grid that stores its elements row by row and looks them up by a single computed index.
 * The fixture gives each slot a value that reveals its index, so a lookup shows which slot
 * answered. Reads and writes outside the grid differ: a read falls back to the first element,
 * while a write is dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/CaseName.h"
#include "world/Array2D.h"

namespace {

// A 3 × 2 grid whose element at index i holds the value 10 + i.
class Array2DTest : public ::testing::Test {
protected:
    Array2DTest() {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                grid.Set(x, y, std::make_unique<int>(10 + x + y * 3));
            }
        }
    }

    Array2D<int> grid{3, 2};
};

struct LookupCase {
    const char* name;
    int x;
    int y;
    int expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

// Deriving from both classes lets the parameterised lookups reuse the filled grid of the plain
// fixture.
class Array2DLookupTest : public Array2DTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Array2DLookupTest, FindsElementByRowMajorIndex) {
    const LookupCase& c = GetParam();
    ASSERT_NE(grid.Get(c.x, c.y), nullptr);
    EXPECT_EQ(*grid.Get(c.x, c.y), c.expected);
}

// The index is x + y * 3, and only the index is checked, not x: (3, 0) gives 3, a valid slot in
// the next row. (0, 2) gives 6, past the last index 5, so the first element answers. In the last
// case 2 + 3 * 2^30 does not fit a 32-bit int, yet must fall back too.
INSTANTIATE_TEST_SUITE_P(
    Indexes, Array2DLookupTest,
    ::testing::Values(LookupCase{"first", 0, 0, 10}, LookupCase{"endOfFirstRow", 2, 0, 12},
                      LookupCase{"secondRow", 0, 1, 13}, LookupCase{"last", 2, 1, 15},
                      LookupCase{"pastRowEndWrapsToNextRow", 3, 0, 13},
                      LookupCase{"pastTheEnd", 0, 2, 10}, LookupCase{"justPastTheEnd", 3, 1, 10},
                      LookupCase{"beforeTheStart", -1, 0, 10},
                      LookupCase{"indexBeyondInt", 2, 1 << 30, 10}),
    CaseName());

TEST_F(Array2DTest, IgnoresSetOutsideTheGrid) {
    grid.Set(0, 2, std::make_unique<int>(99));
    grid.Set(-1, 0, std::make_unique<int>(99));
    for (int i = 0; i < grid.Size(); ++i) {
        EXPECT_EQ(*grid.Get(i % 3, i / 3), 10 + i);
    }
}

TEST_F(Array2DTest, SetReplacesTheElement) {
    grid.Set(1, 1, std::make_unique<int>(42));
    EXPECT_EQ(*grid.Get(1, 1), 42);
}

TEST(Array2D, StartsWithEmptySlots) {
    const Array2D<int> grid(4, 3);
    EXPECT_EQ(grid.Size(), 12);
    EXPECT_EQ(grid.Get(3, 2), nullptr);
}

TEST(Array2D, GridWithoutSlotsAnswersNull) {
    // With no slots there is no first element to fall back on, so the answer is null.
    const Array2D<int> grid(0, 5);
    EXPECT_EQ(grid.Size(), 0);
    EXPECT_EQ(grid.Get(0, 0), nullptr);
}

}  // namespace
