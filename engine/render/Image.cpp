/*
 * Holds a picture as RGBA bytes and converts it between the forms its users need. Files and memory
 * blocks pass through the codec as straight alpha, are checked and stored by initWithRGBA, and are
 * then premultiplied; saving takes the opposite way on a copy. The premultiplied flag travels with
 * the pixels and keeps either conversion from being applied to the wrong form.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

void unpremultiply(std::vector<uint8_t>& pixels) {
    // Divides colour by alpha, rounding to nearest. Alpha 0 would divide by zero and 255 changes
    // nothing, so both are skipped. Rounding loses a little: 200 at alpha 128 was stored as 100
    // and comes back as 199.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (size_t c = 0; c < 3; ++c) {
            unsigned straight = (pixels[i + c] * 255u + alpha / 2) / alpha;
            // A colour larger than its alpha would pass 255 and wrap in the cast, so it is capped.
            pixels[i + c] = static_cast<uint8_t>(straight > 255 ? 255 : straight);
        }
    }
}

}  // namespace

void Image::prepareDecoders() {
    imagecodec::prepareDecoders();
}

bool Image::initWithFile(const std::string& name) {
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(name);
    if (data.empty()) {
        logError("Image: cannot read %s", name.c_str());
        return false;
    }
    return initWithMemory(data.data(), data.size(), name);
}

bool Image::initWithMemory(const uint8_t* data, size_t size, const std::string& nameForLog) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!imagecodec::decode(data, size, width, height, pixels, error)) {
        logError("Image: cannot decode %s: %s", nameForLog.c_str(), error.c_str());
        return false;
    }
    // The codec delivers straight alpha, hence false; premultiplyAlpha would otherwise return
    // without doing anything.
    if (!initWithRGBA(width, height, std::move(pixels), false)) {
        return false;
    }
    premultiplyAlpha();
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<uint8_t> pixels, bool premultiplied) {
    // Widened to size_t before multiplying, so large sizes do not overflow an int. The members
    // change only after this check, so a refused call keeps the earlier picture.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        logError("Image: %d x %d pixels do not fit %zu bytes", width, height, pixels.size());
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _premultiplied = premultiplied;
    return true;
}

void Image::premultiplyAlpha() {
    if (_premultiplied) {
        return;
    }
    // Through a pointer: the element accessor is a call a pixel in an unoptimised build.
    uint8_t* const end = _pixels.data() + _pixels.size() / 4 * 4;
    for (uint8_t* pixel = _pixels.data(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            pixel[c] = static_cast<uint8_t>((pixel[c] * alpha + 127) / 255);
        }
    }
    _premultiplied = true;
}

void Image::clearOpaqueColor(const Color3B& color) {
    for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        uint8_t* p = &_pixels[i];
        // Opaque pixels are the same premultiplied or not.
        if (p[3] == 255 && p[0] == color.r && p[1] == color.g && p[2] == color.b) {
            // Alpha and colour both go to zero, which is a valid clear pixel in either alpha form.
            std::fill(p, p + 4, 0);
        }
    }
}

void Image::flipVertically() {
    if (_height < 2) {
        return;
    }
    // Whole rows through a spare one: a byte-wise swap made every picture read back from the
    // GL cost an unoptimised build more than drawing it.
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> spare(row);
    uint8_t* top = _pixels.data();
    uint8_t* bottom = top + (static_cast<size_t>(_height) - 1) * row;
    // The pointers meet in the middle: of three rows, 0 and 2 swap and row 1 stays.
    for (; top < bottom; top += row, bottom -= row) {
        std::memcpy(spare.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, spare.data(), row);
    }
}

uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    // Red is the top byte, so opaque red reads 0xFF0000FF. Colours come as stored, premultiplied
    // or not.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool Image::saveToPNG(const std::string& path) const {
    if (_pixels.empty()) {
        logError("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // Works on a copy, so the image itself stays premultiplied for drawing.
    std::vector<uint8_t> straight = _pixels;
    if (_premultiplied) {
        unpremultiply(straight);
    }
    std::string error;
    if (!imagecodec::savePNG(path, _width, _height, std::move(straight), error)) {
        logError("Image: cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
