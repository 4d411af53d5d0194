#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/AES.h"

// The bytes older versions of the game stored for an encrypted text, built the way they built
// them: a zero-filled buffer of n + (n mod 16) + 16 bytes, or of n bytes when n is a multiple
// of 16 (leaving no room for the terminator), the text copied in, and only the first 16 bytes
// encrypted.
inline std::vector<uint8_t> legacyStoredForm(AES& aes, const std::string& text) {
    const size_t n = text.size();
    std::vector<uint8_t> bytes(n % 16 == 0 ? n : n + n % 16 + 16, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    // The empty text came out as an empty value.
    if (!bytes.empty()) {
        aes.Cipher(bytes.data());
    }
    return bytes;
}
