/*
 * Holds a picture as RGBA bytes in memory and turns it into a GL texture when its name is first
 * asked for. Creation only checks and stores the bytes and makes no GL call. The stored generation
 * records which GL context the name belongs to: getName uploads when there is no name or the
 * generation has moved on, while the destructor, updateRect and setSmooth touch the GL only when
 * name and generation are both current.
 */
#include "engine/render/Texture2D.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) {
    return createWithImage(Image(image));
}

// Premultiplying comes before takePixels, because the stored bytes go to the GL exactly as they
// are.
Texture2D* Texture2D::createWithImage(Image&& image) {
    image.premultiplyAlpha();
    const int width = image.getWidth();
    const int height = image.getHeight();
    auto* texture = new Texture2D();
    return autoreleased(texture, texture->initWithPixels(width, height, image.takePixels()));
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    auto* texture = new Texture2D();
    // The size is computed only for positive sides, so a negative one never turns into a huge
    // allocation; initWithPixels then refuses the texture.
    size_t bytes = width > 0 && height > 0 ? static_cast<size_t>(width) * height * 4 : 0;
    return autoreleased(texture,
                        texture->initWithPixels(width, height, std::vector<uint8_t>(bytes, 0)));
}

Texture2D::~Texture2D() {
    // A name is a plain number that a newer context may have given to another texture, so it is
    // deleted only under the context that made it.
    if (_name != 0 && isGLReady() && _generation == getGLGeneration()) {
        glDeleteTextures(1, &_name);
    }
}

bool Texture2D::initWithPixels(int width, int height, std::vector<uint8_t> pixels) {
    // Demands exactly four bytes a pixel, for example 32 bytes for 4 x 2, since glTexImage2D later
    // reads that many without knowing the vector's length.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        logError("Texture2D: a %d x %d texture needs %d bytes", width, height, width * height * 4);
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    return true;
}

void Texture2D::setPixels(std::vector<uint8_t> pixels) {
    // A buffer of another length is ignored, which keeps the byte count matched to the fixed width
    // and height. The GL's texture is not changed here.
    if (pixels.size() == _pixels.size()) {
        _pixels = std::move(pixels);
    }
}

void Texture2D::updateRect(int x, int y, int width, int height, const uint8_t* pixels) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _width || y + height > _height) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // The target offset counts whole texture rows first: in a texture 10 wide, a block at (2,
        // 3) starts at pixel 32, byte 128.
        std::memcpy(&_pixels[(static_cast<size_t>(y + row) * _width + x) * 4],
                    pixels + row * rowBytes, rowBytes);
    }
    if (_name != 0 && isGLReady() && _generation == getGLGeneration()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
}

unsigned Texture2D::getName() {
    if (!isGLReady()) {
        return 0;
    }
    if (_name == 0 || _generation != getGLGeneration()) {
        upload();
    }
    return _name;
}

void Texture2D::upload() {
    // The bytes are empty here only after an earlier upload gave them up, so the source is asked
    // for them again.
    if (_pixels.empty() && _source) {
        Image image;
        if (!_source(image) || image.getWidth() != _width || image.getHeight() != _height) {
            logError("Texture2D: the %d x %d picture cannot be had again", _width, _height);
            // Zeroed bytes of the recorded size stand in when the source fails or returns another
            // size, so glTexImage2D still has a full picture to read.
            image.initWithRGBA(_width, _height,
                               std::vector<uint8_t>(static_cast<size_t>(_width) * _height * 4),
                               true);
        }
        image.premultiplyAlpha();
        _pixels = image.takePixels();
    }
    _name = 0;  // a name from an earlier context is not ours to delete
    glGenTextures(1, &_name);
    _generation = getGLGeneration();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Unpack alignment is context-wide state. RGBA rows are always a multiple of 4 bytes, so with
    // 4 the GL expects no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _pixels.data());
    if (_source) {
        // The GL's copy is the one drawn from; the source gives the pixels again if need be.
        std::vector<uint8_t>().swap(_pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
}

void Texture2D::setSmooth(bool smooth) {
    _smooth = smooth;
    if (_name != 0 && isGLReady() && _generation == getGLGeneration()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _name);
        applyFilter();
    }
}

// Works on whichever texture is bound, so callers bind theirs first. The GL's default minifying
// filter expects mipmaps, which upload does not make, so a filter has to be set before the texture
// can be sampled.
void Texture2D::applyFilter() const {
    GLint filter = _smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace engine
