#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// Pixels in RGBA8, top row first. Pictures loaded from files are premultiplied on the way in,
// because the renderer blends premultiplied colours.
class Image {
public:
    Image() = default;

    // A resource name resolved through FileUtils; false, with a log line, when it is missing or
    // cannot be decoded.
    bool initWithFile(const std::string& name);
    bool initWithMemory(const uint8_t* data, size_t size, const std::string& nameForLog);
    // Takes `pixels` (width * height * 4 bytes) as they are.
    bool initWithRGBA(int width, int height, std::vector<uint8_t> pixels, bool premultiplied);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Readies the picture decoders, and the memory their buffers come from, before several
    // threads decode at once.
    static void prepareDecoders();
    // Hands the pixels over, leaving the image empty.
    std::vector<uint8_t> takePixels() { return std::move(_pixels); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Multiplies colour by alpha once; nothing happens to pixels that already are.
    void premultiplyAlpha();
    // Makes every opaque pixel of exactly this colour transparent, as a colour key does.
    void clearOpaqueColor(const Color3B& color);
    // Turns the rows upside down, between GL's bottom-up order and ours.
    void flipVertically();
    // Pixel (x, y) counted from the top-left, as RGBA.
    uint32_t getPixel(int x, int y) const;

    // Writes a PNG with straight alpha, as picture viewers expect.
    bool saveToPNG(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    bool _premultiplied = false;
};

}  // namespace engine
