#include "engine/base/UTF8.h"

namespace engine {
namespace utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The well-formed character at `i`: its length in bytes, with its code point in `code`; 0 when
// the bytes there begin none. Short sequences, overlong forms, surrogates and values past
// Unicode are all refused.
size_t readCharacter(std::string_view text, size_t i, char32_t& code) {
    auto lead = static_cast<unsigned char>(text[i]);
    // How many continuation bytes the lead byte announces; 4 marks a byte no sequence begins
    // with.
    size_t extra = lead < 0x80   ? 0
                   : lead < 0xC2 ? 4
                   : lead < 0xE0 ? 1
                   : lead < 0xF0 ? 2
                   : lead < 0xF5 ? 3
                                 : 4;
    code = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t taken = 1;
    while (extra <= 3 && taken <= extra && i + taken < text.size() &&
           isContinuation(static_cast<unsigned char>(text[i + taken]))) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
        ++taken;
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    bool wellFormed = extra <= 3 && taken == extra + 1 && code >= kSmallest[extra] &&
                      code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return wellFormed ? taken : 0;
}

}  // namespace

size_t length(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        if (!isContinuation(byte)) {
            ++count;
        }
    }
    return count;
}

std::string truncate(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // Tested when the next character starts, so the continuation bytes of the last kept
            // one stay in.
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

std::string truncateBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // A character is at most four bytes, so the one the cut would split starts at most three
    // bytes before it. Bytes that no lead byte within reach begins are not UTF-8 at all; they
    // are kept as they are rather than backing off to nothing.
    size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 &&
           isContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    bool splitsACharacter =
        start < maxBytes && (static_cast<unsigned char>(text[start]) & 0xC0) == 0xC0;
    return text.substr(0, splitsACharacter ? start : maxBytes);
}

std::string dropLast(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    // end - 1 is now the index of the last character's lead byte; empty text stays empty.
    return text.substr(0, end > 0 ? end - 1 : 0);
}

char32_t next(std::string_view text, size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    char32_t code = 0;
    const size_t taken = readCharacter(text, at, code);
    at += taken > 0 ? taken : 1;
    return taken > 0 ? code : kReplacement;
}

std::u32string decode(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        out.push_back(next(text, i));
    }
    return out;
}

bool isValid(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        size_t taken = readCharacter(text, i, code);
        if (taken == 0) {
            return false;
        }
        i += taken;
    }
    return true;
}

}  // namespace utf8
}  // namespace engine
