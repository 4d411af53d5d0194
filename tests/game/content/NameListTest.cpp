/*
 * Loads the name list through WordData and checks that it is long enough, free of duplicates and
 * whitespace, and as long as the file itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ResourceFiles.h"
#include "data/WordData.h"

using NameList = GameResources;

TEST_F(NameList, YieldsEnoughDistinctNamesAndLosesNone) {
    WordData names;
    ASSERT_TRUE(names.initData("res/name.txt"));
    const std::vector<std::string>& words = names.getWords();
    EXPECT_GE(words.size(), 120u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size())
        << "duplicates";
    // Every name of the file survives the length rule: none is silently dropped.
    const std::string bytes = content::readText("res/name.txt");
    // Three names are parted by two spaces, so the count starts at one.
    size_t pieces = 1;
    for (char c : bytes)
        pieces += c == ' ';
    EXPECT_EQ(words.size(), pieces);
    for (const std::string& n : words)
        EXPECT_EQ(n.find_first_of(" \t\r\n"), std::string::npos) << n;
}
