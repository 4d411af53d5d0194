/*
 * Turns base64 text into bytes by shifting six bits per digit into an accumulator and taking out a
 * byte whenever eight or more are waiting. Bad input yields nullopt, not a partial result.
 */
#include "engine/base/Base64.h"

#include <cctype>

namespace engine {
namespace base64 {

namespace {

int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    int padding = 0;
    for (char c : text) {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold.
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = digitValue(c);
        if (value < 0 || padding > 0) {
            return std::nullopt;  // a foreign character, or data after the padding
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // Bits already written stay above the new byte; the cast drops them.
            out.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    // Six leftover bits cannot form a byte: the text was cut.
    if (bitCount >= 6 || padding > 2) {
        // Two or three digits in the last group leave 4 or 2 spare bits, which are ignored, and
        // missing padding is accepted.
        return std::nullopt;
    }
    return out;
}

}  // namespace base64
}  // namespace engine
