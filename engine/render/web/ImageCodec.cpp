/*
 * Reads PNG images into pixel rows and writes them back through the stb libraries, whose code is
 * compiled into this unit. Both directions use four bytes a pixel, and failures come back as false
 * with a reason in `error`.
 */
#include "engine/render/ImageCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

namespace engine::imagecodec {

void prepareDecoders() {}

bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
            std::string& error) {
    // stb takes the length as an int, so a larger size would be cut by the cast.
    if (size > INT_MAX) {
        error = "too large";
        return false;
    }
    int channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr && *reason != '\0' ? reason : "damaged or cut short";
        return false;
    }
    // Copied into the caller's vector because stb owns `decoded`; a 2 x 3 image gives 2 * 3 * 4 =
    // 24 bytes.
    pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return true;
}

bool savePNG(const std::string& path, int width, int height, std::vector<uint8_t> pixels,
             std::string& error) {
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

std::launch decodingLaunch() {
    return std::launch::deferred;
}

void releaseThreadState() {}

}  // namespace engine::imagecodec
