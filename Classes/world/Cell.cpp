/*
 * Writes a cell's weight and flag bits into its store slot.
 */
#include "world/Cell.h"

namespace {
constexpr int kFirstNonCostWeight = 5;
constexpr int kWallWeight = 4;
}  // namespace

void Cell::setWeight(int weight) {
    if (weight >= kFirstNonCostWeight) {
        _store->weight[_slot] = 1;
        return;
    }
    _store->weight[_slot] = weight;
    // Weights below 5 other than 4 reopen a cell, even one closed through setPassable.
    setPassable(weight != kWallWeight);
}

void Cell::setFlag(uint8_t flag, bool on) {
    uint8_t& bits = _store->flags[_slot];
    bits = static_cast<uint8_t>(on ? bits | flag : bits & ~flag);
}
