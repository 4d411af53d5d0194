/*
 * Packs a byte string with zlib and unpacks it to a size the caller has to supply.
 */
#include "replay/BodyPacking.h"

#include <zlib.h>

namespace body_packing {

std::string pack(const std::string& plain) {
    // The bound covers the worst case; `compress2` then overwrites it with the size really used.
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return packed;
}

std::optional<std::string> unpack(std::string_view packed, uint32_t plainSize) {
    std::string plain(plainSize, '\0');
    uLongf unpacked = plainSize;
    const int status = uncompress(reinterpret_cast<Bytef*>(plain.data()), &unpacked,
                                  reinterpret_cast<const Bytef*>(packed.data()),
                                  static_cast<uLong>(packed.size()));
    // A stream that ends early still returns Z_OK with a smaller count, so the count is compared
    // too.
    if (status != Z_OK || unpacked != plainSize) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace body_packing
