#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/base/Crc32.h"
#include "engine/base/MersenneTwister.h"

namespace {

using engine::MersenneTwister;

TEST(MersenneTwisterTest, DrawsWhatTheStandardEngineDraws) {
    for (uint32_t seed : {0u, 1u, 7u, MersenneTwister::kDefaultSeed, 4294967295u}) {
        SCOPED_TRACE(seed);
        MersenneTwister ours(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(ours(), standard()) << "draw " << i;
        }
    }
    // The standard's own check: the 10000th draw of a default-seeded engine.
    MersenneTwister ours;
    ours.seed(MersenneTwister::kDefaultSeed);
    for (int i = 1; i < 10000; ++i) {
        ours();
    }
    EXPECT_EQ(ours(), 4123659995u);
}

std::string stateAfter(uint32_t seed, int draws) {
    MersenneTwister engine(seed);
    for (int i = 0; i < draws; ++i) {
        engine();
    }
    return engine.state();
}

// Battles' digests hold the state, so its text is fixed on every platform: around the ends of
// a block of words, where the position wraps.
TEST(MersenneTwisterTest, TheStateReadsTheSameOnEveryPlatform) {
    struct Case {
        uint32_t seed;
        int draws;
        uint32_t crc;
    } cases[] = {
        {7, 0, 1267996660u},   {7, 1, 434395892u},    {7, 623, 3982013610u},
        {7, 624, 1933320457u}, {7, 625, 2187474235u}, {12345, 5000, 1446443390u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + " after " + std::to_string(c.draws));
        const std::string state = stateAfter(c.seed, c.draws);
        EXPECT_EQ(engine::crc32(state.data(), state.size()), c.crc);
#ifdef __GLIBCXX__
        // And it is the text the desktop's standard library writes, which older digests hold.
        std::mt19937 standard(c.seed);
        standard.discard(static_cast<unsigned long long>(c.draws));
        std::ostringstream written;
        written << standard;
        EXPECT_EQ(state, written.str());
#endif
    }
}

TEST(MersenneTwisterTest, CopiesGoOnAsTheOriginalWouldAndCompareEqual) {
    MersenneTwister original(99);
    original();
    MersenneTwister copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy(), original());
    copy();
    EXPECT_FALSE(copy == original);
}

}  // namespace
