/*
 * Unmasks, adds in 64 bits so the sum cannot overflow, clamps to int, then masks again through
 * setValue.
 */
#include "data/EncryptValue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

void EncryptValue::setValue(int value) {
    _mask = static_cast<int>(lrand48());
    _maskedValue = value ^ _mask;
}

void EncryptValue::offset(int delta) {
    int64_t sum = static_cast<int64_t>(getValue()) + delta;
    setValue(static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
}
