#pragma once

#include <cstdint>

#include "engine/base/MersenneTwister.h"

namespace engine {

// The engine's one random generator. Everything that must replay identically under a seed
// draws from here.
// A run is seeded from the system at start-up, or by its --seed; a reset seeds kResetSeed, so
// that whatever comes after one is the same every time.
class Random {
public:
    static constexpr uint32_t kResetSeed = 5489;

    static MersenneTwister& generator();
    static void seed(uint32_t value);
    static void reset() { seed(kResetSeed); }
};

// Seeds the generator for as long as it lives, then puts the generator back as it was.
class ScopedSeed {
public:
    explicit ScopedSeed(uint32_t seed) : _saved(Random::generator()) { Random::seed(seed); }
    ~ScopedSeed() { Random::generator() = _saved; }
    ScopedSeed(const ScopedSeed&) = delete;
    ScopedSeed& operator=(const ScopedSeed&) = delete;

private:
    MersenneTwister _saved;
};

// Uniform integer in [min, max], both ends included.
int random(int min, int max);
// Uniform real in [a, b).
float random(float a, float b);
// Uniform real in [0, 1).
float rand_0_1();

}  // namespace engine
