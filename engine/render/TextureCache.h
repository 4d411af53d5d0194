#pragma once

#include <string>
#include <unordered_set>

#include "engine/base/Color.h"
#include "engine/base/NamedCache.h"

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
};

}  // namespace engine
