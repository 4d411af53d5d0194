/*
 * Reads sprite sheets into named frames and moves pictures onto shared atlas pages. A sheet passes
 * from its property list through the lookup of its picture to addFramesOnPicture(), which may
 * place the picture on a page, and then to addFrames(), which checks every entry before it
 * publishes one. Single pictures on a page are kept apart from the named frames, under their full
 * path. Every region taken from the atlas is noted in one list, so that removeSpriteFrames() can
 * give them all back.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of a "{a,b}" or "{{a,b},{c,d}}" text; nothing unless exactly `count` are found.
std::optional<std::vector<float>> numbersIn(const std::string& text, size_t count) {
    std::vector<float> numbers;
    std::string token;
    // Ends the current number. An empty token is fine, since separators often follow one another,
    // as in "},{". A token with anything left over after the number, such as "12px", fails the
    // whole text.
    auto flush = [&]() -> bool {
        if (token.empty()) {
            return true;
        }
        char* end = nullptr;
        float value = std::strtof(token.c_str(), &end);
        if (*end != '\0') {
            return false;
        }
        numbers.push_back(value);
        token.clear();
        return true;
    };
    for (char c : text) {
        // Braces only separate and their nesting is not checked: "{{2,4},{30,40}}" gives 2, 4, 30
        // and 40.
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            if (!flush()) {
                return std::nullopt;
            }
        } else {
            token += c;
        }
    }
    // The last flush takes in a number that runs to the end of the text with no closing brace.
    if (!flush() || numbers.size() != count) {
        return std::nullopt;
    }
    return numbers;
}

// The first of the keys present in the entry.
const Value& either(const ValueMap& entry, const char* first, const char* second) {
    const Value& value = valueFor(entry, first);
    return value.isNull() ? valueFor(entry, second) : value;
}

// One sheet entry as parsed, in pixels of the sheet's own picture. It lets a whole sheet be
// checked before a SpriteFrame is made.
struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Reads one entry under either of two sets of key names. The rectangle is required and must have a
// positive size. Offset and original size may be absent, but one that is present and malformed
// rejects the entry.
std::optional<FrameData> readFrame(const ValueMap& entry) {
    auto rect = numbersIn(either(entry, "frame", "textureRect").asString(), 4);
    if (!rect || (*rect)[2] <= 0 || (*rect)[3] <= 0) {
        return std::nullopt;
    }
    FrameData frame;
    frame.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    frame.rotated = either(entry, "rotated", "textureRotated").asBool();
    const Value& offsetText = either(entry, "offset", "spriteOffset");
    if (!offsetText.isNull()) {
        auto offset = numbersIn(offsetText.asString(), 2);
        if (!offset) {
            return std::nullopt;
        }
        frame.offset = Vec2((*offset)[0], (*offset)[1]);
    }
    // Stands when the entry gives no original size, which makes the frame untrimmed.
    frame.originalSize = frame.rect.size;
    const Value& sizeText = either(entry, "sourceSize", "spriteSourceSize");
    if (!sizeText.isNull()) {
        auto size = numbersIn(sizeText.asString(), 2);
        // The original can't be smaller than the trimmed rectangle either way: 60 by 40 fits an
        // original of 100 by 80, but not one of 50 by 80. Sprites rely on this when they centre
        // the rectangle in the original size.
        if (!size || (*size)[0] < frame.rect.size.width || (*size)[1] < frame.rect.size.height) {
            return std::nullopt;
        }
        frame.originalSize = Size((*size)[0], (*size)[1]);
    }
    return frame;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Made on first use and held by a plain pointer, so its destructor does not run at program
    // exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSheet(plist, false);
}

bool SpriteFrameCache::addSpriteFramesOnSharedPage(const std::string& plist) {
    return addSheet(plist, true);
}

bool SpriteFrameCache::addSheet(const std::string& plist, bool sharedPage) {
    std::optional<ValueMap> sheet = PropertyList::loadDictionary(plist);
    if (!sheet) {
        return false;
    }
    std::string textureFile = pictureOf(plist, *sheet);
    return !textureFile.empty() && addFramesOnPicture(plist, *sheet, textureFile, sharedPage);
}

SpriteFrame* SpriteFrameCache::addPictureOnSharedPage(const std::string& file) {
    // Keyed by full path, so different spellings that resolve to one file share one placement.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (SpriteFrame* placed = _sharedPictures.get(path)) {
        return placed;
    }
    Texture2D* picture = TextureCache::getInstance()->addImage(file);
    if (picture == nullptr) {
        log("SpriteFrameCache: %s cannot be loaded", file.c_str());
        return nullptr;
    }
    const DynamicAtlas::Region region = placeOnSharedPage(file, picture);
    if (region.texture == nullptr) {
        // The picture could not be placed, so the frame shows its own texture. It is not recorded,
        // so getPictureOnSharedPage() does not find it and a later call tries to place it again.
        return SpriteFrame::createWithTexture(picture, Rect(Vec2(), picture->getContentSize()));
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(region.texture, region.rect);
    _sharedPictures.set(path, frame);
    return frame;
}

SpriteFrame* SpriteFrameCache::getPictureOnSharedPage(const std::string& file) const {
    return _sharedPictures.get(FileUtils::getInstance()->fullPathForFilename(file));
}

DynamicAtlas::Region SpriteFrameCache::placeOnSharedPage(const std::string& file,
                                                         Texture2D* picture) {
    // A picture already sent to the GL has let go of its pixels.
    const std::vector<uint8_t>& pixels = picture->getPixels();
    // Two pixels beyond the picture's own size must fit each way, so the largest picture taken is
    // kPageSize - 2 on a side.
    if (pixels.empty() || picture->getPixelsWide() + 2 > DynamicAtlas::kPageSize ||
        picture->getPixelsHigh() + 2 > DynamicAtlas::kPageSize) {
        return DynamicAtlas::Region();
    }
    DynamicAtlas::Region region = DynamicAtlas::getInstance()->add(
        picture->getPixelsWide(), picture->getPixelsHigh(), pixels);
    if (region.texture != nullptr) {
        // Noted here for both sheets and single pictures. addFramesOnPicture() relies on the
        // newest entry being its own.
        _placed.push_back(region);
        // Only the page holds the pixels from now on.
        TextureCache* textures = TextureCache::getInstance();
        // Removes the entry only if it is this very texture. The cache may have held the last
        // reference, so a caller that needs the picture afterwards must retain it.
        if (textures->getTextureForKey(file) == picture) {
            textures->removeTextureForKey(file);
        }
    }
    return region;
}

void SpriteFrameCache::preloadPictures(const std::vector<std::string>& plists) {
    std::vector<std::string> pictures;
    for (const std::string& plist : plists) {
        // A sheet that cannot be read says so when it is added.
        if (std::optional<ValueMap> sheet = PropertyList::loadDictionary(plist)) {
            pictures.push_back(pictureOf(plist, *sheet));
        }
    }
    // The names come from pictureOf(), as they do in addSheet(), so both use the same spelling for
    // a picture.
    TextureCache::getInstance()->preload(pictures);
}

std::string SpriteFrameCache::pictureOf(const std::string& plist, const ValueMap& sheet) {
    const ValueMap& metadata = valueFor(sheet, "metadata").asValueMap();
    std::string picture = valueFor(metadata, "textureFileName").asString();
    if (picture.empty()) {
        log("SpriteFrameCache: %s names no picture", plist.c_str());
        return std::string();
    }
    // The picture lies beside the sheet.
    return (std::filesystem::path(plist).parent_path() / picture)
        .lexically_normal()
        .generic_string();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    std::optional<ValueMap> sheet = PropertyList::loadDictionary(plist);
    // The picture's name is used as given, not taken relative to the sheet, and the sheet's own
    // choice is ignored.
    return sheet && addFramesOnPicture(plist, *sheet, textureFile, false);
}

bool SpriteFrameCache::addFramesOnPicture(const std::string& plist, const ValueMap& sheet,
                                          const std::string& textureFile, bool sharedPage) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) {
        log("SpriteFrameCache: the picture %s of %s cannot be loaded", textureFile.c_str(),
            plist.c_str());
        return false;
    }
    // Kept while the frames are checked: placing it lets the cache's hold go.
    const Retained<Texture2D> held(texture);
    // Frames are checked against the picture's size even when it lies on a larger page, where a
    // bad rectangle would otherwise reach into a neighbour.
    const Size pictureSize = texture->getContentSize();
    const DynamicAtlas::Region region =
        sharedPage ? placeOnSharedPage(textureFile, texture) : DynamicAtlas::Region();
    const bool added =
        region.texture != nullptr
            ? addFrames(plist, sheet, region.texture, pictureSize, region.rect.origin)
            : addFrames(plist, sheet, texture, pictureSize, Vec2());
    if (!added && region.texture != nullptr) {
        DynamicAtlas::getInstance()->remove(region);
        // Drops the region that placeOnSharedPage() has just added. It is still the last one,
        // because addFrames() places nothing.
        _placed.pop_back();
    }
    return added;
}

// Works in two passes, so a sheet is added whole or not at all. The origin is where the picture's
// corner lies on the texture, zero when the picture has a texture to itself.
bool SpriteFrameCache::addFrames(const std::string& plist, const ValueMap& sheet,
                                 Texture2D* texture, const Size& textureSize, const Vec2& origin) {
    const ValueMap& entries = valueFor(sheet, "frames").asValueMap();
    if (entries.empty()) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return false;
    }
    std::vector<std::pair<std::string, FrameData>> frames;
    for (const auto& [name, entry] : entries) {
        std::optional<FrameData> frame = readFrame(entry.asValueMap());
        // A rotated frame lies on its side in the picture.
        Size onPicture = frame && frame->rotated
                             ? Size(frame->rect.size.height, frame->rect.size.width)
                             : (frame ? frame->rect.size : Size());
        // A rotated frame shown as 60 by 20 covers 20 by 60 in the picture. At (100, 0) in a 128
        // by 64 picture it fits, reaching (120, 60), while unrotated it would reach 160 and be
        // refused.
        if (!frame || frame->rect.getMinX() < 0 || frame->rect.getMinY() < 0 ||
            frame->rect.getMinX() + onPicture.width > textureSize.width ||
            frame->rect.getMinY() + onPicture.height > textureSize.height) {
            log("SpriteFrameCache: frame %s of %s is malformed or outside its picture",
                name.c_str(), plist.c_str());
            return false;
        }
        frames.emplace_back(name, *frame);
    }
    for (const auto& [name, frame] : frames) {
        // Only the position moves. The size stays as shown, even for a rotated frame.
        const Rect onTexture(frame.rect.origin + origin, frame.rect.size);
        addSpriteFrame(SpriteFrame::createWithTexture(texture, onTexture, frame.rotated,
                                                      frame.offset, frame.originalSize),
                       name);
    }
    // Reached only when every frame passed, so a failed sheet does not count as loaded.
    _loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Compares the name exactly as it was given when adding. The adding methods do not ask this
    // themselves, so a caller wanting to avoid a repeated load must.
    return _loadedSheets.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    _frames.set(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return _frames.get(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet the frame came from still counts as loaded, and its region on a shared page stays
    // taken.
    _frames.remove(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The cache lets go of its frames before their regions go back to the atlas. Sprites keep
    // their own texture and rectangle, so those showing a shared-page picture should be gone by
    // now.
    _frames.clear();
    _loadedSheets.clear();
    _sharedPictures.clear();
    for (const DynamicAtlas::Region& region : _placed) {
        DynamicAtlas::getInstance()->remove(region);
    }
    _placed.clear();
}

}  // namespace engine
