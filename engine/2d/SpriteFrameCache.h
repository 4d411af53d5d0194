#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/NamedCache.h"
#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Every sprite frame of the loaded sprite sheets, by frame name. A sheet is an XML property
// list in the common texture-packer layout: a "frames" dictionary whose entries give either
// frame / offset / rotated / sourceSize or textureRect / spriteOffset / textureRotated /
// spriteSourceSize, and "metadata" naming the picture in "textureFileName".
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // False, with a log line and no frame added, when the sheet or its picture is unusable.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the picture named by the caller instead of the sheet's metadata.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Starts decoding the pictures of these sheets side by side (TextureCache::preload), so
    // that adding the sheets one by one afterwards costs about as long as the largest.
    void preloadPictures(const std::vector<std::string>& plists);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no loaded sheet has a frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    // The picture the sheet's metadata names, beside the sheet; empty, logged, when none.
    static std::string pictureOf(const std::string& plist, const ValueMap& sheet);
    bool addFramesOnPicture(const std::string& plist, const ValueMap& sheet,
                            const std::string& textureFile);
    bool addFrames(const std::string& plist, const ValueMap& sheet, Texture2D* texture);

    NamedCache<SpriteFrame> _frames;
    std::set<std::string> _loadedSheets;
};

}  // namespace engine
