/*
 * Finds or makes the one texture for each key, a key being the resolved path plus a colour suffix
 * when a colour is cleared. A request goes through load, which looks first at finished textures,
 * then at keys known to fail, then at decodes begun by preload, and reads the file itself only
 * when none of these has an answer. The background tasks only decode; textures are made and the
 * maps changed in the calling thread.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() = default;

namespace {

// The picture read again as the cache first read it.
Texture2D::PixelSource pixelSourceFor(const std::string& name, const Color3B* transparent) {
    const bool keyed = transparent != nullptr;
    // The colour is copied because the pointer leads to the caller's argument, while the returned
    // function may run much later, when a new context needs the pixels.
    const Color3B colour = keyed ? *transparent : Color3B();
    return [name, keyed, colour](Image& image) {
        if (!image.initWithFile(name)) {
            return false;
        }
        if (keyed) {
            image.clearOpaqueColor(colour);
        }
        return true;
    };
}

// Decodes on a thread the picture library did not start, which hands back what the library
// kept for it before ending, or every damaged picture would leave its error message behind.
std::optional<Image> decodeOnOwnThread(const std::vector<uint8_t>& data, const std::string& name) {
    std::optional<Image> image(std::in_place);
    if (!image->initWithMemory(data.data(), data.size(), name)) {
        image.reset();
    }
    // Runs after a failed decode too, and has to be called on the decoding thread itself, since
    // the state released belongs to that thread.
    imagecodec::releaseThreadState();
    return image;
}

}  // namespace

// A name that resolves to no path is its own key, so a missing file can still be remembered as
// unreadable.
std::string TextureCache::keyFor(const std::string& name) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    return load(keyFor(name), name, nullptr);
}

Texture2D* TextureCache::addImage(const std::string& name, const Color3B& transparent) {
    char suffix[16];
    // Red 255, green 0, blue 255 gives "#ff00ff": seven characters and the terminator, well within
    // the buffer.
    std::snprintf(suffix, sizeof suffix, "#%02x%02x%02x", transparent.r, transparent.g,
                  transparent.b);
    return load(keyFor(name) + suffix, name, &transparent);
}

Texture2D* TextureCache::load(const std::string& key, const std::string& name,
                              const Color3B* transparent) {
    if (Texture2D* cached = _textures.get(key)) {
        return cached;
    }
    if (_unreadable.count(key) > 0) {
        return nullptr;
    }
    Image image;
    auto decoding = _decoding.find(key);
    if (decoding != _decoding.end()) {
        // Waits here if the decode is still running. A future gives its result only once, so the
        // entry is erased straight away.
        std::optional<Image> decoded = decoding->second.get();
        _decoding.erase(decoding);
        if (!decoded) {
            _unreadable.insert(key);
            return nullptr;
        }
        image = std::move(*decoded);
    } else if (!image.initWithFile(name)) {
        _unreadable.insert(key);
        return nullptr;
    }
    if (transparent != nullptr) {
        image.clearOpaqueColor(*transparent);
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (texture == nullptr) {
        return nullptr;
    }
    // The source gets the name and colour, so a later reload repeats both the reading and the
    // clearing.
    texture->setPixelSource(pixelSourceFor(name, transparent));
    _textures.set(key, texture);
    return texture;
}

void TextureCache::preload(const std::vector<std::string>& names) {
    Image::prepareDecoders();
    for (const std::string& name : names) {
        // Keys here carry no colour suffix, so only the plain addImage picks these decodes up.
        const std::string key = keyFor(name);
        if (_textures.get(key) != nullptr || _decoding.count(key) > 0 ||
            _unreadable.count(key) > 0) {
            continue;
        }
        std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(name);
        // The key is not marked unreadable, which leaves addImage to try the file and report it.
        if (data.empty()) {
            continue;
        }
        _decoding.emplace(key,
                          std::async(imagecodec::decodingLaunch(), [data = std::move(data), name] {
                              return decodeOnOwnThread(data, name);
                          }));
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    return _textures.get(keyFor(name));
}

void TextureCache::removeTextureForKey(const std::string& name) {
    // Destroying a future from std::async waits for its task if that is running, so this can block
    // for the rest of a decode.
    _decoding.erase(keyFor(name));
    _textures.remove(keyFor(name));
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _unreadable.clear();
    _decoding.clear();
}

}  // namespace engine
