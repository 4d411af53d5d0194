#include <stb/stb_image.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/2d/TMXFields.h"

// stb_image's zlib decoder is compiled once, with its picture decoder, in the render layer.

namespace engine {
namespace tmx {

namespace {

// Where the deflate stream of a gzip member starts, past its header and optional fields;
// 0 when the header is not whole.
size_t gzipBodyStart(const std::vector<uint8_t>& packed) {
    if (packed.size() < 18 || packed[0] != 0x1f || packed[1] != 0x8b || packed[2] != 8) {
        return 0;
    }
    const uint8_t flags = packed[3];
    size_t at = 10;
    if ((flags & 4) != 0) {  // extra field
        if (at + 2 > packed.size()) {
            return 0;
        }
        at += 2 + (packed[at] | (packed[at + 1] << 8));
    }
    for (const uint8_t zeroEnded : {uint8_t{8}, uint8_t{16}}) {  // name, comment
        if ((flags & zeroEnded) != 0) {
            while (at < packed.size() && packed[at] != 0) {
                ++at;
            }
            ++at;
        }
    }
    if ((flags & 2) != 0) {  // header checksum
        at += 2;
    }
    return at < packed.size() ? at : 0;
}

uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace

std::vector<uint8_t> inflate(const std::vector<uint8_t>& packed, size_t expected) {
    if (packed.size() > INT_MAX || expected >= INT_MAX) {
        fail("compressed tile data is too large");
    }
    const bool gzip = packed.size() >= 2 && packed[0] == 0x1f && packed[1] == 0x8b;
    const size_t start = gzip ? gzipBodyStart(packed) : 0;
    if (gzip && start == 0) {
        fail("compressed tile data is truncated");
    }
    // One byte more than the layer needs tells a stream that goes on from one that fits.
    std::vector<uint8_t> out(expected + 1);
    const char* in = reinterpret_cast<const char*>(packed.data() + start);
    const int inSize = static_cast<int>(packed.size() - start);
    char* target = reinterpret_cast<char*>(out.data());
    const int outSize = static_cast<int>(out.size());
    const int produced = gzip ? stbi_zlib_decode_noheader_buffer(target, outSize, in, inSize)
                              : stbi_zlib_decode_buffer(target, outSize, in, inSize);
    if (produced < 0) {
        // stb's decoder tells no more: a stream that runs past the layer, one that is cut
        // short and one that is corrupt all fail alike.
        fail("compressed tile data is truncated or corrupt, or longer than the layer");
    }
    // stb reads no gzip trailer: a member whose last four bytes are not the length it unpacked
    // to has lost its trailer or more.
    if (gzip && littleEndian(packed, packed.size() - 4) != static_cast<uint32_t>(produced)) {
        fail("compressed tile data is truncated after " + std::to_string(produced) + " bytes");
    }
    out.resize(static_cast<size_t>(produced));
    return out;
}

}  // namespace tmx
}  // namespace engine
