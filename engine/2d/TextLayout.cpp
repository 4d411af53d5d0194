/*
 * Breaks text into display lines by filling each line greedily. breakLines cuts at newlines and
 * hands each paragraph to breakParagraph, which adds words while the measured line fits and uses
 * takeFittingPrefix for a word too wide by itself.
 */
#include "engine/2d/TextLayout.h"

#include "engine/base/UTF8.h"

namespace engine {
namespace text {

namespace {

std::string withoutTrailingBlanks(const std::string& line) {
    size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Splits off the longest run of whole characters that fits; at least one character, so an
// over-wide glyph still makes progress.
std::string takeFittingPrefix(std::string& rest, float maxWidth, const MeasureLine& measure) {
    size_t characters = utf8::length(rest);
    size_t fitting = 1;
    // Tries one character more than accepted so far. At width 3 and one unit per character,
    // "abcdefgh" gives "abc" and leaves "defgh".
    while (fitting < characters && measure(utf8::truncate(rest, fitting + 1)) <= maxWidth) {
        ++fitting;
    }
    std::string prefix = utf8::truncate(rest, fitting);
    rest.erase(0, prefix.size());
    return prefix;
}

void breakParagraph(const std::string& paragraph, float maxWidth, const MeasureLine& measure,
                    std::vector<std::string>& lines) {
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
        // A word with the blanks that follow it.
        size_t blanks = paragraph.find(' ', at);
        size_t next = blanks == std::string::npos ? paragraph.size()
                                                  : paragraph.find_first_not_of(' ', blanks);
        std::string piece =
            paragraph.substr(at, (next == std::string::npos ? paragraph.size() : next) - at);
        at += piece.size();
        // Trailing blanks do not count towards the width. At width 7 and one unit per character,
        // "one two three" fills up to "one two", then "three" starts a new line.
        if (measure(withoutTrailingBlanks(line + piece)) <= maxWidth) {
            line += piece;
            continue;
        }
        // Nothing is pending when the first word is already too wide, and pushing it would show an
        // empty line.
        if (!withoutTrailingBlanks(line).empty()) {
            lines.push_back(withoutTrailingBlanks(line));
        }
        line = piece;
        while (measure(withoutTrailingBlanks(line)) > maxWidth && utf8::length(line) > 1) {
            lines.push_back(takeFittingPrefix(line, maxWidth, measure));
        }
    }
    // Also reached for an empty paragraph, so a blank line in the text stays a line.
    lines.push_back(line);
}

}  // namespace

void breakLines(const std::string& text, float maxWidth, const MeasureLine& measure,
                std::vector<std::string>& lines) {
    lines.clear();
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        const size_t length = end == std::string::npos ? end : end - start;
        if (maxWidth > 0) {
            breakParagraph(text.substr(start, length), maxWidth, measure, lines);
        } else {
            lines.emplace_back(text, start, length);
        }
        if (end == std::string::npos) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace text
}  // namespace engine
