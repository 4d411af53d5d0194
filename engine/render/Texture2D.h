#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

// A picture for drawing. It keeps its pixels on the CPU side, so it exists and knows its size
// without any GL context, uploads itself when first bound under a context, and uploads again
// after the context was lost and remade. One with a pixel source (a picture read from a file)
// lets go of its copy once the GL has one, and asks the source again for a new context.
class Texture2D : public Ref {
public:
    // Premultiplied pixels are expected; straight ones are premultiplied on the way in.
    static Texture2D* createWithImage(const Image& image);
    // Takes the image's pixels rather than copying them.
    static Texture2D* createWithImage(Image&& image);
    // Transparent pixels, as the target of a render texture.
    static Texture2D* createEmpty(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    bool hasPremultipliedAlpha() const { return true; }

    // Smooth (linear) or crisp (nearest) sampling; smooth by default.
    void setAntiAliasTexParameters() { setSmooth(true); }
    void setAliasTexParameters() { setSmooth(false); }

    // The GL name under the current context, uploading first when needed; 0 without a context.
    unsigned getName();
    // Replaces the CPU-side copy, e.g. with what a render texture drew, so a rebuild shows it.
    void setPixels(std::vector<uint8_t> pixels);
    // Fills `image` with the pixels again, as the texture was made from; false when it cannot.
    using PixelSource = std::function<bool(Image& image)>;
    void setPixelSource(PixelSource source) { _source = std::move(source); }
    // Replaces the width x height block at (x, y), in pixels from the top-left, with `pixels`
    // (premultiplied RGBA, top row first), on the GL side too once uploaded. A block reaching
    // outside the texture changes nothing.
    void updateRect(int x, int y, int width, int height, const uint8_t* pixels);
    // Empty once a texture with a pixel source is uploaded.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }

private:
    Texture2D() = default;
    bool initWithPixels(int width, int height, std::vector<uint8_t> pixels);
    void setSmooth(bool smooth);
    void upload();
    void applyFilter() const;

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    PixelSource _source;
    bool _smooth = true;
    unsigned _name = 0;
    unsigned _generation = 0;
};

}  // namespace engine
