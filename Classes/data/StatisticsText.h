#pragma once

#include <string>
#include <vector>

// The number lists of the save store ("12&4&3&20&25&30&"): each number is followed by the
// separator. Splitting treats the end of the text as one more separator and reads an empty
// piece as 0, so "1&2&" gives 1, 2, 0 and "1&2" gives 1, 2.
std::vector<int> splitIntList(const std::string& text, char separator);
std::string joinIntList(const std::vector<int>& values, char separator);
