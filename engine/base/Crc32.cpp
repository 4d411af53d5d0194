/*
 * Computes the checksum a byte at a time from a table built on the first call.
 */
#include "engine/base/Crc32.h"

#include <array>

namespace engine {

namespace {

std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < table.size(); ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            // One step per bit, lowest first.
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

}  // namespace

uint32_t crc32(const void* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = makeTable();
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Undoes the final inversion of an earlier call, which makes chaining work; empty data returns
    // crc unchanged.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

}  // namespace engine
