#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::imagecodec {

void prepareDecoders() {
    static const bool ready = [] {
#if defined(__GLIBC__)
        // Pixel buffers are large, and those of decoding threads are freed after the threads
        // are gone. The C library would raise its threshold for mapping a block on its own
        // with every such buffer freed, and keep the later ones in the threads' pools; fixed,
        // every buffer the size of a picture goes back to the system when freed.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
        return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    }();
    (void)ready;
}

bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
            std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (decoded == nullptr) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + y * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    width = rgba->w;
    height = rgba->h;
    SDL_FreeSurface(rgba);
    return true;
}

bool savePNG(const std::string& path, int width, int height, std::vector<uint8_t> pixels,
             std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return saved;
}

std::launch decodingLaunch() {
    return std::launch::async;
}

void releaseThreadState() {
    // SDL keeps a message per thread for the errors of a damaged picture, and frees it only
    // when a thread of its own ends.
    SDL_TLSCleanup();
}

}  // namespace engine::imagecodec
