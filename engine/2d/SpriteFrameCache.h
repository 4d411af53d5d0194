#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/NamedCache.h"
#include "engine/base/Value.h"
#include "engine/render/DynamicAtlas.h"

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
    // The same with the sheet's picture copied onto a shared page of the DynamicAtlas, so that
    // its frames draw in one batch with text and the other pictures placed there. A picture too
    // large for a page, or one already sent to the GL, stays on a texture of its own.
    bool addSpriteFramesOnSharedPage(const std::string& plist);
    // The whole picture of a resource file as a frame on a shared page, placed there the first
    // time; sprites, nine-slice sprites and buttons made from the file then draw from there.
    // Null, logged, when it is no picture; a frame on its own texture when it cannot be placed.
    SpriteFrame* addPictureOnSharedPage(const std::string& file);
    // Null when the file's picture was not placed by addPictureOnSharedPage.
    SpriteFrame* getPictureOnSharedPage(const std::string& file) const;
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
    // The sheet on the picture its metadata names.
    bool addSheet(const std::string& plist, bool sharedPage);
    bool addFramesOnPicture(const std::string& plist, const ValueMap& sheet,
                            const std::string& textureFile, bool sharedPage);
    // The frames lie on `texture` with the picture's top-left corner at `origin`.
    bool addFrames(const std::string& plist, const ValueMap& sheet, Texture2D* texture,
                   const Size& pictureSize, const Vec2& origin);
    // The loaded picture of `file` copied onto a shared page; no place when it cannot be.
    DynamicAtlas::Region placeOnSharedPage(const std::string& file, Texture2D* picture);

    NamedCache<SpriteFrame> _frames;
    std::set<std::string> _loadedSheets;
    // By the file's full path.
    NamedCache<SpriteFrame> _sharedPictures;
    // What this cache placed on shared pages, given back when its frames go.
    std::vector<DynamicAtlas::Region> _placed;
};

}  // namespace engine
