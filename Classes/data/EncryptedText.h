#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AES;

// The stored form of the save store's encrypted texts.
//
// A text of 1 to 15 bytes, with its terminating zero, is put at the start of a zero-filled
// buffer of 2n + 16 bytes and only the first 16 bytes are encrypted. The length is odd but
// saves in the field have it, so it stays. Texts of 0 or 16 and more bytes, which the game
// itself never writes, are zero-padded to the next whole block that leaves room for the
// terminator and encrypted block by block.
std::vector<uint8_t> encryptText(AES& aes, const std::string& text);

// The text up to the first zero byte, decrypting block by block until one is found. A value
// with no complete text in it (shorter than a block, or no terminator in its whole blocks)
// reads as `fallback`.
std::string decryptText(AES& aes, const std::vector<uint8_t>& stored, const std::string& fallback);
