#pragma once

#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/NamedCache.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D;

// One texture per picture file, shared by every sprite that shows it. Textures are made from
// the file's pixels whether or not a GL context exists, so headless code gets real sizes.
class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a resource file, loading it on first use; null when the file is missing or
    // not a picture, logged the first time only.
    Texture2D* addImage(const std::string& name);
    // The same picture with its opaque pixels of `transparent` cleared, cached apart from the
    // plain one (tile sets name such a colour).
    Texture2D* addImage(const std::string& name, const Color3B& transparent);
    // Starts decoding the pictures, each on a thread of its own, for a later addImage to take
    // them: several large pictures read this way cost about as long as the largest. Files
    // already loaded, on their way or missing are left to addImage.
    void preload(const std::vector<std::string>& names);
    // Null when the file was never loaded.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Drops what only the cache holds, and forgets which files could not be read; textures
    // still shown stay alive with their sprites.
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    Texture2D* load(const std::string& key, const std::string& name, const Color3B* transparent);

    NamedCache<Texture2D> _textures;
    std::unordered_set<std::string> _unreadable;
    // Pictures being decoded, by key; nothing when the file is no picture.
    std::unordered_map<std::string, std::future<std::optional<Image>>> _decoding;
};

}  // namespace engine
