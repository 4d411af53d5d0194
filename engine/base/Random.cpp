#include "engine/base/Random.h"

#include <random>
#include <utility>

namespace engine {

MersenneTwister& Random::generator() {
    static MersenneTwister engine(std::random_device{}());
    return engine;
}

void Random::seed(uint32_t value) {
    generator().seed(value);
}

int random(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    // Our own mapping from the generator's 32-bit draws, not a standard distribution: those
    // differ between standard libraries, and a seeded battle must play the same on every one.
    // Draws at the top of the 32-bit range that would make the lower values likelier than the
    // upper ones are drawn again, so every value is equally likely.
    constexpr uint64_t kDraws = uint64_t{1} << 32;
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    const uint64_t limit = kDraws - kDraws % count;
    uint64_t draw = Random::generator()();
    while (draw >= limit) {
        draw = Random::generator()();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % count));
}

float rand_0_1() {
    // 24 random bits give every float in [0, 1) with equal spacing and never 1 itself.
    return static_cast<float>(Random::generator()() >> 8) * (1.0f / 16777216.0f);
}

float random(float a, float b) {
    return a + (b - a) * rand_0_1();
}

}  // namespace engine
