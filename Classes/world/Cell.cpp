#include "world/Cell.h"

namespace {
constexpr int kFirstNonCostWeight = 5;
constexpr int kWallWeight = 4;
}  // namespace

void Cell::setWeight(int weight) {
    if (weight >= kFirstNonCostWeight) {
        _weight = 1;
        return;
    }
    _weight = weight;
    _passable = weight != kWallWeight;
}
