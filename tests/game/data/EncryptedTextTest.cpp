/*
 * Pins down the stored form of encrypted texts and the masked integer EncryptValue. encryptText
 * yields whole encrypted blocks, followed by plain zeros for short texts; decryptText reads up to
 * the terminator or returns the caller's fallback. The expected bytes are written out, so a
 * changed layout fails here even if both functions still agree with each other.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/AES.h"
#include "data/EncryptValue.h"
#include "data/EncryptedText.h"

namespace {

const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::vector<uint8_t> bytesOf(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<uint8_t> withZeros(std::vector<uint8_t> bytes, size_t zeros) {
    bytes.insert(bytes.end(), zeros, 0);
    return bytes;
}

TEST(EncryptedTextTest, ShortTextsKeepTheStoredLayout) {
    AES aes(kKey);
    // Text and terminator in one encrypted block, then 2n + 16 - 16 plain zero bytes.
    EXPECT_EQ(encryptText(aes, "7"), withZeros(bytesOf("c6b00fc37ea3b72c96fae4b282aa2c36"), 2));
    EXPECT_EQ(encryptText(aes, "1.000000"),
              withZeros(bytesOf("433274e3bce1d5bfd11081ee922d50b4"), 16));
    // 2 * 15 + 16 = 46; 15 bytes is the longest text that shares a single block with its
    // terminator.
    EXPECT_EQ(encryptText(aes, std::string(15, 'x')).size(), 46u);
}

TEST(EncryptedTextTest, EveryLengthReadsBack) {
    AES aes(kKey);
    // Each text comes with its stored size. "1" takes 2 * 1 + 16 = 18 bytes; from 16 bytes on,
    // text and terminator are rounded up to whole blocks, so 31 bytes take 32 and 32 take 48.
    const std::pair<std::string, size_t> cases[] = {
        {"", 16},
        {"1", 18},
        {"12&4&3&20&25&30&", 32},
        {std::string(31, 'a'), 32},
        {std::string(32, 'b'), 48},
        {"Ünïcode ✓ text of some length", 48},
    };
    for (const auto& [text, stored] : cases) {
        std::vector<uint8_t> bytes = encryptText(aes, text);
        EXPECT_EQ(bytes.size(), stored) << text;
        EXPECT_EQ(decryptText(aes, bytes, "fallback"), text) << text;
    }
}

TEST(EncryptedTextTest, ValuesWithoutACompleteTextReadAsTheFallback) {
    AES aes(kKey);
    // Sixteen letters fill the block and leave no room for a terminator, so decrypting it never
    // reaches the end of a text.
    std::array<unsigned char, 16> noTerminator;
    noTerminator.fill('A');
    aes.Cipher(noTerminator.data());
    std::vector<uint8_t> good = encryptText(aes, "42");
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"one byte", {0x00}},
        {"fifteen bytes", std::vector<uint8_t>(good.begin(), good.begin() + 15)},
        {"a block without terminator",
         std::vector<uint8_t>(noTerminator.begin(), noTerminator.end())},
        {"the same with a partial block after it",
         withZeros(std::vector<uint8_t>(noTerminator.begin(), noTerminator.end()), 15)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(decryptText(aes, bytes, "fallback"), "fallback") << what;
    }
    // Garbage after the first block does not matter once the text has ended.
    good.resize(40, 0xEE);
    EXPECT_EQ(decryptText(aes, good, "fallback"), "42");
}

TEST(EncryptValueTest, HoldsTheValueMaskedAndRedrawsTheMaskOnEveryChange) {
    // Draws two numbers and then seeds again, so the masks are known in advance: setValue has to
    // use the first draw and offset the second. A new value draws nothing and has mask 0.
    srand48(2024);
    const int firstMask = static_cast<int>(lrand48());
    const int secondMask = static_cast<int>(lrand48());
    srand48(2024);

    EncryptValue value;
    EXPECT_EQ(value.getValue(), 0);
    EXPECT_EQ(value.getMask(), 0);
    value.setValue(100);
    EXPECT_EQ(value.getMask(), firstMask);
    value.offset(-30);
    EXPECT_EQ(value.getValue(), 70);
    EXPECT_EQ(value.getMask(), secondMask);
}

TEST(EncryptValueTest, OffsetSaturatesAtTheIntRange) {
    EncryptValue value;
    value.setValue(2147483600);
    // The sum would pass the largest int by 953.
    value.offset(1000);
    EXPECT_EQ(value.getValue(), 2147483647);
    value.setValue(-2147483600);
    value.offset(-1000);
    // Written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(value.getValue(), -2147483647 - 1);
}

}  // namespace
