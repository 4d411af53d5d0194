#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AES;

// The stored form of the save store's encrypted texts, as every version of the game has read
// it: the text and its terminating zero at the start of a zero-filled buffer of n + (n mod 16)
// + 16 bytes, of which only the first 16 are encrypted; the rest of the text, when it is
// longer than 15 bytes, follows as it is. The length is odd but saves in the field have it.
// Nothing when the cipher fails: the text is never stored in the clear instead.
std::optional<std::vector<uint8_t>> encryptText(AES& aes, const std::string& text);

// The first block decrypted, then the text up to the first zero byte of the whole value, or to
// its end. Older versions wrote a text of 16 or 32 bytes with no room for the terminator, so
// a value without one still holds a whole text. A value shorter than a block, or one the
// cipher fails on, reads as `fallback`.
std::string decryptText(AES& aes, const std::vector<uint8_t>& stored, const std::string& fallback);
