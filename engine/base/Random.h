#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random generator. Everything that must replay identically under a seed
// draws from here.
class Random {
public:
    static std::mt19937& generator();
    static void seed(uint32_t value);
};

// Uniform integer in [min, max], both ends included.
int random(int min, int max);
// Uniform real in [a, b).
float random(float a, float b);
// Uniform real in [0, 1).
float rand_0_1();

}  // namespace engine
