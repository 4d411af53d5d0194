#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/AES.h"

namespace {

using Block = std::array<unsigned char, 16>;

// Reads two hex digits per byte, so the text needs 32 digits; with fewer, substr or stoi throws.
Block fromHex(const std::string& hex) {
    Block block{};
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    }
    return block;
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The worked example and the AES-128 example vector of FIPS-197 (appendices B and C.1), then
// the ECB-AES128 blocks of NIST SP 800-38A (F.1.1). The desktop's cipher library and the
// browser build's script both run this table, so saves encrypted by either read in the other.
const Vector kVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
     "3ad77bb40d7a3660a89ecaf32466ef97"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "ae2d8a571e03ac9c9eb76fac45af8e51",
     "f5d3d58503b9699de785895a96fdbaaf"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "30c81c46a35ce411e5fbc1191a0a52ef",
     "43b1cd7f598ece23881b00e3ed030688"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "f69f2445df4f9b17ad2b417be66c3710",
     "7b0c785e27e8ad3f8223207104725dd4"},
};

TEST(AESTest, MatchesTheFips197AndSp800_38aVectors) {
    for (const Vector& v : kVectors) {
        Block key = fromHex(v.key);
        AES aes(key.data());
        Block block = fromHex(v.plain);
        aes.Cipher(block.data());
        EXPECT_EQ(block, fromHex(v.cipher)) << v.key;
        aes.InvCipher(block.data());
        EXPECT_EQ(block, fromHex(v.plain)) << v.key;
    }
}

TEST(AESTest, BufferBlocksAreCipheredOneByOneAndTheTailIsLeft) {
    const Vector& v = kVectors[1];
    Block key = fromHex(v.key);
    AES aes(key.data());
    Block plain = fromHex(v.plain);
    // 35 bytes: two whole blocks and a tail of 3, whose 0xAB filling would show a write into it.
    std::vector<unsigned char> buffer(2 * 16 + 3, 0xAB);
    std::memcpy(buffer.data(), plain.data(), 16);
    std::memcpy(buffer.data() + 16, plain.data(), 16);
    const std::vector<unsigned char> original = buffer;

    aes.Cipher(buffer.data(), static_cast<int>(buffer.size()));
    Block expected = fromHex(v.cipher);
    // No chaining: equal blocks give equal cipher blocks.
    EXPECT_EQ(0, std::memcmp(buffer.data(), expected.data(), 16));
    EXPECT_EQ(0, std::memcmp(buffer.data() + 16, expected.data(), 16));
    EXPECT_EQ(std::vector<unsigned char>(buffer.end() - 3, buffer.end()),
              std::vector<unsigned char>(3, 0xAB));

    aes.InvCipher(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(buffer, original);

    // 15 bytes hold no whole block and -16 is no length at all, so neither call may change a byte.
    aes.Cipher(buffer.data(), 15);
    aes.Cipher(buffer.data(), -16);
    EXPECT_EQ(buffer, original);
}

}  // namespace
