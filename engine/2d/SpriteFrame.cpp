/*
 * Builds frames that tie a rectangle to the texture it lies in. All creation ends in init(), which
 * refuses a missing texture, so callers may pass on a failed load unchecked. The file versions ask
 * the sprite frame cache for a shared page before they load a texture.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    if (SpriteFrame* shared = SpriteFrameCache::getInstance()->getPictureOnSharedPage(file)) {
        return shared;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture == nullptr ? nullptr
                              : createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    if (SpriteFrame* shared = SpriteFrameCache::getInstance()->getPictureOnSharedPage(file)) {
        // Moves the rectangle from the picture's corner to its place on the page. With the picture
        // at (130, 50), a rectangle at (10, 20) ends up at (140, 70), its size unchanged.
        return createWithTexture(shared->getTexture(),
                                 Rect(rect.origin + shared->getRect().origin, rect.size));
    }
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Untrimmed: the original size equals the rectangle's and the offset is zero.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    return autoreleased(frame, frame->init(texture, rect, rotated, offset, originalSize));
}

SpriteFrame::~SpriteFrame() = default;

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (texture == nullptr) {
        return false;
    }
    _texture.reset(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

}  // namespace engine
