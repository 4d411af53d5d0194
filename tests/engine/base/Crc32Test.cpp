/*
 * Compares crc32 with known checksums, both over the whole input and over two pieces, where the
 * first piece's result is passed in as the second's starting value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Crc32.h"

namespace {

// The check values zlib and PNG give, so that files checked by either read here.
TEST(Crc32Test, GivesTheStandardChecksumsAndRunsOnAcrossPieces) {
    struct Case {
        std::string bytes;
        uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string("\0\xff\x80", 3), 0x81DDA740u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(engine::crc32(c.bytes.data(), c.bytes.size()), c.crc);
        // Both ends are included, so an empty first or last piece must leave the checksum
        // unchanged.
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            EXPECT_EQ(engine::crc32(c.bytes.data() + cut, c.bytes.size() - cut,
                                    engine::crc32(c.bytes.data(), cut)),
                      c.crc);
        }
    }
}

}  // namespace
