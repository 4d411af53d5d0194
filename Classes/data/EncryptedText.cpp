/*
 * Packs a string into a zero-filled byte buffer whose first block goes through the cipher, and
 * reads it back up to the first zero byte. A failing cipher gives nullopt when packing and the
 * fallback when reading.
 */
#include "data/EncryptedText.h"

#include <algorithm>

#include "data/AES.h"

namespace {

constexpr size_t kBlock = AES::kBlockSize;

}  // namespace

std::optional<std::vector<uint8_t>> encryptText(AES& aes, const std::string& text) {
    size_t n = text.size();
    std::vector<uint8_t> buffer(n + n % kBlock + kBlock, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    if (!aes.Cipher(buffer.data())) {
        return std::nullopt;
    }
    return buffer;
}

std::string decryptText(AES& aes, const std::vector<uint8_t>& stored, const std::string& fallback) {
    if (stored.size() < kBlock) {
        return fallback;
    }
    std::vector<uint8_t> plain(stored);
    if (!aes.InvCipher(plain.data())) {
        return fallback;
    }
    return std::string(plain.begin(), std::find(plain.begin(), plain.end(), 0));
}
