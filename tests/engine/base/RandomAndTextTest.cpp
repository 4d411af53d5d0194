#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/UTF8.h"

namespace {

TEST(RandomTest, IntegerRangeIncludesBothEndsAndNothingElse) {
    // A fixed seed gives the same draws on every run, so seeing both ends within 2000 draws does
    // not depend on luck.
    engine::Random::seed(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::random(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawMin |= v == -2;
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

// The draws under a seed are part of every replay and seeded digest, so they must come out the
// same from every standard library; these were worked out by hand from the generator's 32-bit
// outputs (0x1388f0af 0x3a32e4c4 0xc7a8c219 ... under seed 7).
TEST(RandomTest, IntegerDrawsUnderASeedAreFixedOnEveryPlatform) {
    struct Case {
        int min, max;
        std::vector<int> draws;
    } cases[] = {
        {0, 99, {15, 92, 21, 86, 83}},
        {-2, 2, {-2, 0, -1, -1, 1}},
        {2, -2, {-2, 0, -1, -1, 1}},  // ends given the wrong way round
        {5, 5, {5, 5}},
        {INT_MIN, INT_MAX, {-1819742033, -1171069756, 1202242073}},
        // Three quarters of the 32-bit range: the third output lies in the top quarter and is
        // drawn again, or the lowest values would come up twice as often as the others.
        {INT_MIN, 1073741823, {-1819742033, -1171069756, -777508362, -264530365}},
    };
    for (const Case& c : cases) {
        engine::Random::seed(7);
        std::vector<int> draws;
        for (size_t i = 0; i < c.draws.size(); ++i) {
            draws.push_back(engine::random(c.min, c.max));
        }
        EXPECT_EQ(draws, c.draws) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, RealRangesAreHalfOpen) {
    engine::Random::seed(7);
    for (int i = 0; i < 10000; ++i) {
        float u = engine::rand_0_1();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        float r = engine::random(-4.0f, 4.0f);
        ASSERT_GE(r, -4.0f);
        ASSERT_LT(r, 4.0f);
    }
}

TEST(RandomTest, TheSameSeedReplaysTheSameDraws) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            // Mixes whole and real draws, so both kinds have to follow the seed.
            values.push_back(static_cast<float>(engine::random(0, 1000)) + engine::rand_0_1());
        }
        return values;
    };
    engine::Random::seed(42);
    std::vector<float> first = draw();
    engine::Random::seed(42);
    EXPECT_EQ(draw(), first);
}

TEST(ClockTest, AnInjectedSourceReplacesTheWallClockUntilCleared) {
    engine::Clock::setSource([] { return int64_t{123456}; });
    EXPECT_EQ(engine::Clock::nowMillis(), 123456);
    // The source is global, and leaving the fake one in place would freeze the time for later
    // tests.
    engine::Clock::setSource(nullptr);
    // The real time moves on, so it can only be checked against a lower bound.
    EXPECT_GT(engine::Clock::nowMillis(), int64_t{1600000000000});
}

TEST(UTF8Test, LengthAndCutsCountCharactersNotBytes) {
    struct Case {
        const char* text;
        size_t length;
        size_t cut;
        const char* cutText;
    } cases[] = {
        {"", 0, 3, ""},      {"tank", 4, 2, "ta"}, {"坦克大战", 4, 3, "坦克大"},
        {"añb", 3, 2, "añ"}, {"😀x", 2, 1, "😀"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8::length(c.text), c.length) << c.text;
        // A cut beyond the end returns the text whole, as the empty text with a cut of 3 shows.
        EXPECT_EQ(engine::utf8::truncate(c.text, c.cut), c.cutText) << c.text;
    }
}

TEST(UTF8Test, ByteCutsNeverSplitACharacter) {
    EXPECT_EQ(engine::utf8::truncateBytes("坦克", 4), "坦");  // 3-byte characters
    EXPECT_EQ(engine::utf8::truncateBytes("坦克", 6), "坦克");
    EXPECT_EQ(engine::utf8::truncateBytes("ab", 1), "a");
    EXPECT_EQ(engine::utf8::truncateBytes("\xF0\x9F\x98\x80", 3), "");  // a 4-byte character
    // Bytes that are not UTF-8 are cut where the limit falls, not backed off to nothing.
    EXPECT_EQ(engine::utf8::truncateBytes(std::string(200, '\x80'), 99), std::string(99, '\x80'));
    EXPECT_EQ(engine::utf8::truncateBytes("ab\x80\x80\x80\x80\x80", 4), "ab\x80\x80");
}

TEST(UTF8Test, DecodingGivesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string codes;
        bool valid;
    } cases[] = {
        {"Ab", U"Ab", true},
        {"añ坦😀", U"añ坦😀", true},
        {"", U"", true},
        {"a\xE5\x9D", U"a\uFFFD\uFFFD", false},          // cut off inside a character
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},            // an overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},  // a surrogate
        {"\xF8\x88\x80\x80\x80", std::u32string(5, U'\uFFFD'), false},
        {"\x80x", U"\uFFFDx", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8::decode(c.text), c.codes) << c.text;
        EXPECT_EQ(engine::utf8::isValid(c.text), c.valid) << c.text;
    }
}

TEST(UTF8Test, DroppingTheLastCharacterTakesAllOfItsBytes) {
    EXPECT_EQ(engine::utf8::dropLast("坦克"), "坦");
    EXPECT_EQ(engine::utf8::dropLast("a😀"), "a");
    EXPECT_EQ(engine::utf8::dropLast("ab"), "a");
    // Nothing to drop is no error; the result stays empty.
    EXPECT_EQ(engine::utf8::dropLast(""), "");
}

TEST(LogTest, FormatsPrintfStyleAndPassesUtf8Through) {
    engine::LogCapture capture;
    engine::log("%s --->errorID=%u, %d\n", "GetDocument", 3u, -1);
    engine::log("时间到");
    // The first message brings its own newline and the second has none, yet each line ends with
    // exactly one.
    EXPECT_EQ(capture.text(), "GetDocument --->errorID=3, -1\n时间到\n");
}

TEST(LogTest, WithDebugLinesOffOnlyErrorsPrintAndCapturesKeepBoth) {
    engine::LogCapture capture;
    engine::setDebugLogPrinting(false);
    ::testing::internal::CaptureStderr();
    engine::log("chatter");
    engine::logError("trouble");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    engine::setDebugLogPrinting(true);
    EXPECT_EQ(printed.find("chatter"), std::string::npos);
    EXPECT_NE(printed.find("trouble"), std::string::npos);
    EXPECT_EQ(capture.text(), "chatter\ntrouble\n");
    ::testing::internal::CaptureStderr();
    engine::log("chatter again");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("chatter again"), std::string::npos);
}

// Pictures decode on threads of their own and say so when one is damaged, while the main
// thread goes on logging: a capture keeps every line whole.
TEST(LogTest, LinesFromSeveralThreadsAtOnceAllReachTheCaptureWhole) {
    engine::LogCapture capture;
    engine::setLogPrinting(false);
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                engine::logError("thread %d line %d", t, i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    engine::setLogPrinting(true);
    const std::string& text = capture.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kThreads * kLines);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_NE(
            text.find("thread " + std::to_string(t) + " line " + std::to_string(kLines - 1) + "\n"),
            std::string::npos);
    }
}

}  // namespace
