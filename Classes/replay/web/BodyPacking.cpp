#include "replay/BodyPacking.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

// stb_image_write's packer, which the engine's picture writer builds, has no declaration
// outside stb's own implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength,
                                             int quality);

namespace body_packing {

namespace {

// stb's packer searches harder the higher this is; zlib's best level is about as thorough.
constexpr int kQuality = 8;

}  // namespace

std::string pack(const std::string& plain) {
    int packedSize = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> packed(
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(plain.data())),
                           static_cast<int>(plain.size()), &packedSize, kQuality),
        &std::free);
    if (packed == nullptr) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(packed.get()),
                       static_cast<size_t>(packedSize));
}

std::optional<std::string> unpack(std::string_view packed, uint32_t plainSize) {
    // A body longer than the room is refused, not cut.
    std::string plain(plainSize, '\0');
    const int unpacked = stbi_zlib_decode_buffer(plain.data(), static_cast<int>(plain.size()),
                                                 packed.data(), static_cast<int>(packed.size()));
    if (unpacked < 0 || static_cast<uint32_t>(unpacked) != plainSize) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace body_packing
