/*
 * Checks how the text of a name list becomes the names WordData holds and draws from. Most tests
 * write small files through ResourceFolder, pass their paths to initData or loadFile and compare
 * getWords with the names expected in file order. The drawing test needs no file and gives its
 * bytes straight to readWords.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/WordData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "support/ResourceFolder.h"

namespace {

struct ListCase {
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

// The rows fit a count that takes in the space before a later name. Bo then makes three bytes and
// is skipped, and Bob makes four and stays, while Bob in first place has only its own three and is
// dropped.
TEST(WordDataTest, KeepsNamesWithinTheLengthRule) {
    const ListCase cases[] = {
        {"a three-byte later name is skipped", "Alex Bo Chris", {"Alex", "Chris"}},
        {"a twenty-byte name is skipped alone",
         "Alex Abcdefghijklmnopqrst Chris",
         {"Alex", "Chris"}},
        {"the first name needs four bytes", "Bob Chris", {"Chris"}},
        {"a later name may have three bytes", "Alex Bob", {"Alex", "Bob"}},
        {"a later name of fourteen bytes fits", "Alex Abcdefghijklmn", {"Alex", "Abcdefghijklmn"}},
        {"a trailing space adds nothing", "Alex Chris ", {"Alex", "Chris"}},
        {"a final newline is trimmed", "Alex Chris\n", {"Alex", "Chris"}},
        {"UTF-8 passes through", "Алекс Борис", {"Алекс", "Борис"}},
        {"a single short name", "Al", {}},
        {"a name that is not UTF-8 is left out", "Alex Ch\xE9ris Dana", {"Alex", "Dana"}},
    };
    for (const ListCase& c : cases) {
        ResourceFolder resources;
        resources.write("res/name.txt", c.text);
        WordData words;
        // True means the file had content, not that a name was kept: the row with only Al succeeds
        // and leaves the list empty.
        EXPECT_TRUE(words.initData("res/name.txt")) << c.name;
        EXPECT_EQ(words.getWords(), c.words) << c.name;
    }
}

TEST(WordDataTest, AListThatIsNotAllTextIsNamedInTheLog) {
    ResourceFolder resources;
    // The middle word is long enough to keep, so only the check of its encoding can leave it out.
    // The load still succeeds with the names on either side.
    resources.write("res/name.txt", "Alex \xC1\xE5\xE7\xE1 Dana");
    engine::LogCapture log;
    WordData words;
    EXPECT_TRUE(words.loadFile("res/name.txt"));
    EXPECT_TRUE(log.contains("res/name.txt is not all UTF-8 text")) << log.text();
    EXPECT_EQ(words.getWords(), (std::vector<std::string>{"Alex", "Dana"}));
}

TEST(WordDataTest, MissingOrEmptyListLeavesTheNamesAlone) {
    ResourceFolder resources;
    resources.write("res/name.txt", "");
    resources.write("res/more.txt", "Alex Chris");
    WordData words;
    EXPECT_FALSE(words.loadFile("res/name.txt"));
    EXPECT_FALSE(words.loadFile("res/absent.txt"));
    EXPECT_TRUE(words.getWords().empty());
    // Drawing from an empty list must give an empty string, not index into nothing.
    EXPECT_EQ(words.produceRandomWord(), "");

    ASSERT_TRUE(words.loadFile("res/more.txt"));
    // A failed load after a good one must keep the two names already held.
    EXPECT_FALSE(words.loadFile("res/name.txt"));
    EXPECT_EQ(words.getWords().size(), 2u);
}

// Reading the list again (a second registry, a test after another) gives its names once, and
// another list's names in place of the first's; only loadFile adds to what is there.
TEST(WordDataTest, InitDataReplacesTheListAndLoadFileAddsToIt) {
    ResourceFolder resources;
    resources.write("res/name.txt", "Alex Chris");
    resources.write("res/more.txt", "Dana Erik");
    resources.write("res/empty.txt", "");
    WordData words;
    ASSERT_TRUE(words.initData("res/name.txt"));
    // If the second read appended, the list would hold four names here.
    ASSERT_TRUE(words.initData("res/name.txt"));
    EXPECT_EQ(words.getWords(), (std::vector<std::string>{"Alex", "Chris"}));
    ASSERT_TRUE(words.initData("res/more.txt"));
    EXPECT_EQ(words.getWords(), (std::vector<std::string>{"Dana", "Erik"}));
    // A failed initData keeps Dana and Erik, so the old names may be dropped only once the new
    // file has proved readable.
    EXPECT_FALSE(words.initData("res/empty.txt"));
    EXPECT_FALSE(words.initData("res/absent.txt"));
    EXPECT_EQ(words.getWords(), (std::vector<std::string>{"Dana", "Erik"}));
    ASSERT_TRUE(words.loadFile("res/name.txt"));
    EXPECT_EQ(words.getWords(), (std::vector<std::string>{"Dana", "Erik", "Alex", "Chris"}));
}

TEST(WordDataTest, ProduceRandomWordDrawsEveryName) {
    WordData words;
    const std::string list = "Alex Chris Dana";
    words.readWords(std::vector<uint8_t>(list.begin(), list.end()));
    // The fixed seed makes the draws the same on every run.
    engine::Random::seed(11);
    std::set<std::string> seen;
    // With three equally likely names, 200 draws miss a given one with a chance of (2/3)^200,
    // which is practically nil. Comparing whole sets also catches a drawn string that is not in
    // the list.
    for (int i = 0; i < 200; ++i) {
        seen.insert(words.produceRandomWord());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Alex", "Chris", "Dana"}));
}

}  // namespace
