#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

// The picture library behind Image and the texture cache: SDL_image on the desktop, stb in the
// browser build. Private to the render layer.
namespace engine::imagecodec {

// Readies the decoders, and the memory their buffers come from, before several threads decode.
void prepareDecoders();
// A PNG (or any picture the library reads) as straight-alpha RGBA8, top row first; false with
// the library's reason in `error`.
bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
            std::string& error);
// Writes straight-alpha RGBA8 pixels, top row first, as a PNG file.
bool savePNG(const std::string& path, int width, int height, std::vector<uint8_t> pixels,
             std::string& error);
// How the texture cache runs an early decode: on a thread of its own on the desktop; the
// browser build has no threads, so there the decode runs when its picture is first asked for.
std::launch decodingLaunch();
// Hands back what the library keeps for the calling thread, before a thread it did not start
// ends.
void releaseThreadState();

}  // namespace engine::imagecodec
