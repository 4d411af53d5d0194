/*
 * Pins down Util's helpers for text, shuffling, time and numbers, mostly by walking a table of
 * inputs. The shuffle tests reseed the engine's shared random generator before each run, because
 * both the values and the number of draws are compared. The clock test replaces the engine's time
 * source and takes its own lambda out again at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "data/Util.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

TEST(UtilTest, SplitStringDropsEmptyPieces) {
    const SplitCase cases[] = {
        {"&40&", {"40"}},           {"40", {"40"}},       {"", {}},
        {"40&&30", {"40", "30"}},   {"1&2&", {"1", "2"}}, {"&&&", {}},
        {"a&b&c", {"a", "b", "c"}},
    };
    for (const SplitCase& c : cases) {
        // The list already holds a piece because splitString must append: "&&&" has to leave just
        // "kept".
        std::vector<std::string> out{"kept"};
        Util::splitString(c.text, '&', out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << "text: " << c.text;
    }
}

struct TrimCase {
    std::string text;
    std::string left, right, both;
};

TEST(UtilTest, TrimRemovesWhitespaceOnTheChosenSide) {
    const TrimCase cases[] = {
        {" \t Alex\r\n", "Alex\r\n", " \t Alex", "Alex"},
        {"Bo", "Bo", "Bo", "Bo"},
        {" \n\t\v\f ", "", "", ""},
        {"", "", "", ""},
        {" a b ", "a b ", " a b", "a b"},
        // Bytes of multi-byte characters are not whitespace.
        {" \xC3\xA9\xE2\x80\x83 ", "\xC3\xA9\xE2\x80\x83 ", " \xC3\xA9\xE2\x80\x83",
         "\xC3\xA9\xE2\x80\x83"},
    };
    for (const TrimCase& c : cases) {
        std::string left = c.text, right = c.text, both = c.text;
        EXPECT_EQ(Util::Ltrim(left), c.left);
        EXPECT_EQ(Util::Rtrim(right), c.right);
        // Trim works in place and returns a reference to its own argument, hence the compared
        // addresses.
        EXPECT_EQ(&Util::Trim(both), &both);
        EXPECT_EQ(both, c.both);
    }
}

TEST(UtilTest, RandomIntArrayDrawsForTheFirstHalfPlusOne) {
    constexpr int n = 9;
    engine::Random::seed(77);
    std::vector<int> expected(n);
    std::iota(expected.begin(), expected.end(), 0);
    // With n = 9 the last i is 4, giving five swaps, each with a partner drawn from all nine
    // indexes. The replay agrees only if the helper draws in this order and range.
    for (int i = 0; i <= n / 2; ++i) {
        std::swap(expected[i], expected[engine::random(0, n - 1)]);
    }
    int nextDraw = engine::random(0, 1000);

    engine::Random::seed(77);
    std::vector<int> values(n);
    std::iota(values.begin(), values.end(), 0);
    Util::RandomIntArray(values.data(), n);
    EXPECT_EQ(values, expected);
    // Exactly five draws were made: the generator is where the replay left it.
    EXPECT_EQ(engine::random(0, 1000), nextDraw);
}

TEST(UtilTest, RandomIntArrayOfNoValuesTouchesNothing) {
    int guard[2] = {5, 6};
    // For n = 0 a loop up to n / 2 inclusive would still run once, so the helper has to stop
    // before drawing.
    for (int n : {0, -3}) {
        engine::Random::seed(3);
        int nextDraw = engine::random(0, 1000);
        engine::Random::seed(3);
        Util::RandomIntArray(guard + 1, n);
        EXPECT_EQ(engine::random(0, 1000), nextDraw) << n;
    }
    EXPECT_EQ(guard[0], 5);
    EXPECT_EQ(guard[1], 6);
    // With one value, index 0 is the sole possible partner, so it swaps with itself.
    Util::RandomIntArray(guard + 1, 1);
    EXPECT_EQ(guard[1], 6);
}

TEST(UtilTest, ParseSecToStringDropsWholeHours) {
    // Whole hours are dropped, not carried into the minutes: 3725 - 3600 = 125 seconds, shown as
    // "02:05".
    const std::pair<long, const char*> cases[] = {
        {0, "00:00"},    {59, "00:59"},   {75, "01:15"},
        {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Util::ParseSecToString(seconds), text) << seconds;
    }
}

TEST(UtilTest, GetCurrentTimeReadsTheEngineClock) {
    engine::Clock::setSource([] { return int64_t{1700000000123}; });
    EXPECT_EQ(Util::GetCurrentTime(), 1700000000123);
    engine::Clock::setSource(nullptr);
}

TEST(UtilTest, ToIntConvertsLikeAtoiAndSaturates) {
    // Parsing stops at the first character that cannot continue the number, so "1.9" gives 1. The
    // C standard leaves atoi undefined outside the int range; clamping is toInt's own rule.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {" -7x", -7},
        {"abc", 0},
        {"", 0},
        {"1.9", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Util::toInt(text), value) << text;
    }
}

}  // namespace
