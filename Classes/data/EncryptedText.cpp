/*
 * Turns a text into the bytes kept in the save store and back, one cipher block at a time.
 */
#include "data/EncryptedText.h"

#include <algorithm>

#include "data/AES.h"

namespace {

constexpr size_t kBlock = AES::kBlockSize;

}  // namespace

std::vector<uint8_t> encryptText(AES& aes, const std::string& text) {
    size_t n = text.size();
    bool shortText = n > 0 && n < kBlock;
    // Below 16, n % kBlock is n: "1200" takes 4 + 4 + 16 = 24 bytes, while 16 bytes of text take
    // 32.
    size_t length = shortText ? n + n % kBlock + kBlock : (n / kBlock + 1) * kBlock;
    std::vector<uint8_t> buffer(length, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    aes.Cipher(buffer.data(), static_cast<int>(shortText ? kBlock : length));
    return buffer;
}

std::string decryptText(AES& aes, const std::vector<uint8_t>& stored, const std::string& fallback) {
    std::vector<uint8_t> plain(stored);
    // A 24-byte value stops after its first block, so its unencrypted tail is never put through
    // the cipher.
    for (size_t start = 0; start + kBlock <= plain.size(); start += kBlock) {
        aes.InvCipher(plain.data() + start);
        auto blockEnd = plain.begin() + static_cast<long>(start + kBlock);
        auto terminator = std::find(plain.begin() + static_cast<long>(start), blockEnd, 0);
        if (terminator != blockEnd) {
            return std::string(plain.begin(), terminator);
        }
    }
    return fallback;
}
