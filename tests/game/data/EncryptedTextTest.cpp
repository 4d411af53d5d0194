#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/AES.h"
#include "data/EncryptValue.h"
#include "data/EncryptedText.h"
#include "engine/base/Log.h"
#include "game/data/LegacyStoredForm.h"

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
    EXPECT_EQ(encryptText(aes, std::string(15, 'x'))->size(), 46u);
}

// Older versions wrote every text in one form, whatever its length; this one is written in it
// too, and both read back whole.
TEST(EncryptedTextTest, TextsOfEveryLengthAreWrittenAndReadInTheFormOlderVersionsWrote) {
    AES aes(kKey);
    const std::string texts[] = {
        "1",
        "12&4&3&20&25&3",      // 14 bytes: all in the encrypted block
        "100&50&2&30&40&50&",  // 18: the last two bytes follow in the clear
        "10&5&2&30&40&50&",    // 16: older versions left no room for the terminator
        std::string(32, 'b'),  // the same over two blocks
        "1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&1&",
        "Ünïcode ✓ text of some length",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::vector<uint8_t> legacy = legacyStoredForm(aes, text);
        EXPECT_EQ(decryptText(aes, legacy, "fallback"), text);
        std::optional<std::vector<uint8_t>> written = encryptText(aes, text);
        ASSERT_TRUE(written);
        if (text.size() % 16 != 0) {
            EXPECT_EQ(*written, legacy);
        }
        EXPECT_EQ(decryptText(aes, *written, "fallback"), text);
    }
    // The empty text, which older versions could not write, fills one block.
    EXPECT_EQ(encryptText(aes, "")->size(), 16u);
    EXPECT_EQ(decryptText(aes, *encryptText(aes, ""), "fallback"), "");
}

TEST(EncryptedTextTest, ValuesShorterThanABlockReadAsTheFallback) {
    AES aes(kKey);
    std::vector<uint8_t> good = *encryptText(aes, "42");
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"one byte", {0x00}},
        {"fifteen bytes", std::vector<uint8_t>(good.begin(), good.begin() + 15)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(decryptText(aes, bytes, "fallback"), "fallback") << what;
    }
    // Whatever follows the terminator does not matter.
    good.resize(40, 0xEE);
    EXPECT_EQ(decryptText(aes, good, "fallback"), "42");
    // A value without a terminator is a text of its whole length.
    std::array<unsigned char, 16> block;
    block.fill('A');
    aes.Cipher(block.data());
    std::vector<uint8_t> noTerminator(block.begin(), block.end());
    noTerminator.push_back('B');
    EXPECT_EQ(decryptText(aes, noTerminator, "fallback"), std::string(16, 'A') + "B");
}

// Asking the cipher library for an implementation it does not have is a set-up that fails.
TEST(EncryptedTextTest, AFailedCipherNeitherStoresTheTextInTheClearNorReadsGarbage) {
    AES working(kKey);
    std::vector<uint8_t> stored = *encryptText(working, "250");
    engine::LogCapture log;
    AES broken(kKey, "provider=nowhere");
    EXPECT_FALSE(broken.isReady());
    EXPECT_TRUE(log.contains("AES: cannot set up the cipher")) << log.text();
    EXPECT_FALSE(encryptText(broken, "250"));
    EXPECT_EQ(decryptText(broken, stored, "fallback"), "fallback");
    std::array<unsigned char, 16> block{'k', 'e', 'e', 'p'};
    const std::array<unsigned char, 16> before = block;
    EXPECT_FALSE(broken.Cipher(block.data()));
    EXPECT_FALSE(broken.InvCipher(block.data(), 16));
    EXPECT_EQ(block, before);
    EXPECT_TRUE(working.isReady());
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
