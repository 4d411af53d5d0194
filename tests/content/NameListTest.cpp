/*
 * Applies the name-cutting rule to the shipped name list and checks that it gives enough distinct
 * names. It then counts the words separately, by spaces, so a name dropped for its length shows up
 * as a difference between the two counts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ResourceFiles.h"

namespace {

// The game's reading rule: cut at every space, keep pieces of 4 to 15 bytes (the leading space
// counts), trim them; the rest after the last space likewise.
std::vector<std::string> readNames(const std::string& bytes) {
    auto trim = [](std::string s) {
        const char* blanks = " \t\r\n\f\v";
        size_t a = s.find_first_not_of(blanks), b = s.find_last_not_of(blanks);
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != ' ')
            continue;
        if (i - start >= 4 && i - start <= 15)
            names.push_back(trim(bytes.substr(start, i - start)));
        // The next piece starts at the space itself, so "Anna Bob" yields both names: " Bob" is 4
        // bytes long with its space.
        start = i;
    }
    size_t rest = bytes.size() - start;
    if (start + 1 < bytes.size() && rest >= 4 && rest <= 15)
        names.push_back(trim(bytes.substr(start)));
    return names;
}

}  // namespace

TEST(NameList, YieldsEnoughDistinctNamesAndLosesNone) {
    const std::string bytes = content::readText("res/name.txt");
    std::vector<std::string> names = readNames(bytes);
    EXPECT_GE(names.size(), 120u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "duplicates";
    // One more than the number of spaces, so a doubled or trailing space also breaks the equality
    // below.
    size_t words = 1;
    for (char c : bytes)
        words += c == ' ';
    EXPECT_EQ(names.size(), words) << "some names fall outside the length limits";
    for (const std::string& n : names)
        EXPECT_EQ(n.find_first_of(" \t\r\n"), std::string::npos) << n;
}
