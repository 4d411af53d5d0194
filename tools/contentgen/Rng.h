#pragma once

#include <cstdint>

namespace gen {

// A small fixed generator: the art must come out the same on every build and every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : _state(seed * 2654435761u + 1) {}
    uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t _state;
};

}  // namespace gen
