#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "world/AStarOrder.h"

namespace {

OpenCell keyed(float f) {
    return OpenCell{AStarOrder::keyOf(f), 0, 0};
}

// The heap compares keys where the plain search compares f values: every pair of these numbers
// must order the same both ways round, signs, zeros, infinities and the smallest steps between
// neighbouring floats included.
TEST(AStarOrder, KeysOrderAsTheirFloats) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::vector<float> values = {-kInfinity,
                                       -3.0e38f,
                                       -90.5f,
                                       std::nextafter(-1.0f, 0.0f),
                                       -1.0f,
                                       -std::numeric_limits<float>::denorm_min(),
                                       -0.0f,
                                       0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       1.0f,
                                       std::nextafter(1.0f, 2.0f),
                                       90.5f,
                                       90.50001f,
                                       3.0e38f,
                                       kInfinity};
    const AStarOrder order;
    for (float a : values) {
        for (float b : values) {
            EXPECT_EQ(order(keyed(a), keyed(b)), !(a <= b)) << a << " against " << b;
        }
    }
}

}  // namespace
