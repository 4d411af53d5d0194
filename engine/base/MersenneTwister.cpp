/*
 * Draws are served from a block of 624 words: seeding fills it and marks it spent, so the next
 * draw twists it into a fresh block before reading.
 */
#include "engine/base/MersenneTwister.h"

namespace engine {

namespace {

constexpr uint32_t kUpperBit = 0x80000000u;
constexpr uint32_t kLowerBits = 0x7fffffffu;
constexpr uint32_t kTwist = 0x9908b0dfu;

uint32_t mixed(uint32_t upper, uint32_t lower, uint32_t shifted) {
    const uint32_t y = (upper & kUpperBit) | (lower & kLowerBits);
    return shifted ^ (y >> 1) ^ ((y & 1u) != 0 ? kTwist : 0u);
}

}  // namespace

void MersenneTwister::seed(uint32_t value) {
    _words[0] = value;
    for (size_t i = 1; i < kWords; ++i) {
        const uint32_t previous = _words[i - 1];
        // Unsigned arithmetic wraps modulo 2^32 here, which the recurrence relies on.
        _words[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
    _next = kWords;
}

void MersenneTwister::twist() {
    // The pass works in place, so ascending order matters: from k = 227 on, where (227 + 397) %
    // 624 = 0, it reads words already renewed.
    for (size_t k = 0; k < kWords; ++k) {
        _words[k] = mixed(_words[k], _words[(k + 1) % kWords], _words[(k + kShift) % kWords]);
    }
    _next = 0;
}

uint32_t MersenneTwister::operator()() {
    if (_next >= kWords) {
        twist();
    }
    uint32_t z = _words[_next++];
    // Only the copy is scrambled; the stored word must reach the next twist unchanged.
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    return z;
}

std::string MersenneTwister::state() const {
    std::string text;
    for (uint32_t word : _words) {
        text += std::to_string(word) + ' ';
    }
    return text + std::to_string(_next);
}

}  // namespace engine
