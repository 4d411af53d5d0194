#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// MT19937, the 32-bit Mersenne Twister: the same draws as std::mt19937 under the same seed,
// and a state that reads the same on every platform. The standard libraries print an engine's
// state each in their own way (libstdc++ its words in storage order and its position, libc++
// the words from its position on), and a battle's digest holds the state, so the engine is
// our own. It keeps its state as libstdc++ keeps it, so that digests the desktop build
// recorded before stay valid.
class MersenneTwister {
public:
    using result_type = uint32_t;
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit MersenneTwister(uint32_t value = kDefaultSeed) { seed(value); }
    void seed(uint32_t value);
    uint32_t operator()();
    // The words of the state, each followed by a space, then the position in them: the text
    // libstdc++ writes for a std::mt19937 in the same state.
    std::string state() const;

    static constexpr uint32_t min() { return 0; }
    static constexpr uint32_t max() { return UINT32_MAX; }
    bool operator==(const MersenneTwister& other) const {
        return _words == other._words && _next == other._next;
    }

private:
    static constexpr size_t kWords = 624;
    static constexpr size_t kShift = 397;

    // The next block of words, all at once.
    void twist();

    std::array<uint32_t, kWords> _words{};
    size_t _next = kWords;
};

}  // namespace engine
