#include "engine/base/Random.h"

#include <utility>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

void Random::seed(uint32_t value) {
    generator().seed(value);
}

int random(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<int>(min, max)(Random::generator());
}

float rand_0_1() {
    // 24 random bits give every float in [0, 1) with equal spacing and never 1 itself.
    return static_cast<float>(Random::generator()() >> 8) * (1.0f / 16777216.0f);
}

float random(float a, float b) {
    return a + (b - a) * rand_0_1();
}

}  // namespace engine
