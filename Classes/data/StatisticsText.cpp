/*
 * Converts number lists to and from separated text.
 */
#include "data/StatisticsText.h"

#include "data/Util.h"

std::vector<int> splitIntList(const std::string& text, char separator) {
    std::vector<int> values;
    size_t start = 0;
    // The <= lets in the empty piece after a final separator: for "1&", start becomes 2, equal to
    // the size, and one more value is added.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        values.push_back(Util::toInt(text.substr(start, end - start)));
        start = end + 1;
    }
    return values;
}

std::string joinIntList(const std::vector<int>& values, char separator) {
    std::string text;
    for (int value : values) {
        text += std::to_string(value);
        text += separator;
    }
    return text;
}
