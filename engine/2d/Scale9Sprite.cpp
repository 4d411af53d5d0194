/*
 * Draws a picture stretched to the node's size while its borders keep their thickness. Each axis
 * is cut in three by cutAxis(), and draw() pairs the cuts into up to nine cells, trims each with
 * clip() to the pixels the frame really has, and passes the rest to drawSlice(). Insets and cuts
 * count from the picture's top-left corner with y down, and are turned to y up just before
 * drawing. The setters store the frame, insets and size, and the geometry is worked out anew on
 * each draw, so they can be called in any order.
 */
#include "engine/2d/Scale9Sprite.h"

#include <algorithm>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

struct Span {
    float from = 0, to = 0;
    float length() const { return to - from; }
};

// One axis cut in three: the picture's ranges and the ranges they are drawn over.
struct Cut {
    Span source[3];
    Span target[3];
};

Cut cutAxis(float pictureLength, float head, float tail, float targetLength, bool sliced) {
    Cut cut;
    if (!sliced) {
        // Only the middle span is filled. The outer ones keep zero length and clip() rejects them,
        // so the whole picture goes out as one stretched quad.
        cut.source[1] = {0, pictureLength};
        cut.target[1] = {0, targetLength};
        return cut;
    }
    // Too small for both caps: they shrink in proportion and the middle disappears.
    float shrink = head + tail > targetLength ? targetLength / (head + tail) : 1.0f;
    // Caps of 30 and 10 on a target of 20 shrink by half to 15 and 5, and the middle runs from 15
    // to 15. The source spans stay whole, so the caps are squeezed, not cropped.
    float shownHead = head * shrink;
    float shownTail = tail * shrink;
    cut.source[0] = {0, head};
    cut.source[1] = {head, pictureLength - tail};
    cut.source[2] = {pictureLength - tail, pictureLength};
    cut.target[0] = {0, shownHead};
    cut.target[1] = {shownHead, targetLength - shownTail};
    cut.target[2] = {targetLength - shownTail, targetLength};
    return cut;
}

// The part of `source` inside `present` (what a trimmed frame still has), with where that
// part lands in `target`. Empty when nothing of it is left.
bool clip(const Span& source, const Span& target, const Span& present, Span& clippedSource,
          Span& clippedTarget) {
    // With source 0 to 30, target 0 to 60 and present 10 to 100, the source left is 10 to 30, the
    // scale is 2 and it lands on 20 to 60.
    clippedSource = {std::max(source.from, present.from), std::min(source.to, present.to)};
    // Drops cells that lie wholly in the trimmed margin or whose target has vanished. Past this
    // test the source has a length above zero, so the division below holds.
    if (clippedSource.length() <= 0 || target.length() <= 0) {
        return false;
    }
    float scale = target.length() / source.length();
    clippedTarget = {target.from + (clippedSource.from - source.from) * scale,
                     target.from + (clippedSource.to - source.from) * scale};
    return true;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrame::create(file), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("Scale9Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _capInsets = capInsets;
    // Also gives the node its first size, without marking that size as chosen by the caller.
    setSpriteFrame(frame);
    updateColor();
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    _frame.reset(frame);
    if (!_sizeSet) {
        // The base version is called by name because the override would set _sizeSet and stop the
        // size from following later frames.
        Node::setContentSize(frame->getOriginalSize());
    }
    return true;
}

const Size& Scale9Sprite::getOriginalSize() const {
    return _frame->getOriginalSize();
}

void Scale9Sprite::setCapInsets(const Rect& centre) {
    // Stored as given; effectiveCentre() fits it to the current frame whenever it is read.
    _capInsets = centre;
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    const Size& picture = getOriginalSize();
    // Turns four margins into the centre rect: 10, 20, 30 and 10 on a 90 by 60 picture give x 10,
    // y 20, width 50 and height 30. The rect is kept, not the margins, so a later frame of another
    // size changes the right and bottom insets.
    _capInsets = Rect(left, top, std::max(0.0f, picture.width - left - right),
                      std::max(0.0f, picture.height - top - bottom));
}

float Scale9Sprite::getInsetLeft() const {
    // The inset getters report what is drawn, after clamping or the default thirds, which may
    // differ from the values set.
    return effectiveCentre().getMinX();
}

float Scale9Sprite::getInsetTop() const {
    return effectiveCentre().getMinY();
}

float Scale9Sprite::getInsetRight() const {
    return getOriginalSize().width - effectiveCentre().getMaxX();
}

float Scale9Sprite::getInsetBottom() const {
    return getOriginalSize().height - effectiveCentre().getMaxY();
}

Rect Scale9Sprite::effectiveCentre() const {
    const Size& picture = getOriginalSize();
    // A default rect means no insets were chosen, and the picture is cut into equal thirds.
    if (_capInsets == Rect()) {
        return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    float left = std::clamp(_capInsets.getMinX(), 0.0f, picture.width);
    // The lower bound is the clamped left edge, so the width cannot turn negative. On a picture 90
    // wide, a centre starting at 80 and 30 wide is cut to 80 through 90.
    float right = std::clamp(_capInsets.getMaxX(), left, picture.width);
    float top = std::clamp(_capInsets.getMinY(), 0.0f, picture.height);
    float bottom = std::clamp(_capInsets.getMaxY(), top, picture.height);
    return Rect(left, top, right - left, bottom - top);
}

void Scale9Sprite::setContentSize(const Size& size) {
    _sizeSet = true;
    Node::setContentSize(size);
}

void Scale9Sprite::updateColor() {
    // Premultiplied here to match the blend function in drawSlice().
    _vertexColor = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (getDisplayedOpacity() == 0) {
        return;
    }
    const Size& picture = getOriginalSize();
    const Size& shown = getContentSize();
    Rect centre = effectiveCentre();
    // x runs right and y down from the picture's top-left corner until the very last step.
    Cut across = cutAxis(picture.width, centre.getMinX(), picture.width - centre.getMaxX(),
                         shown.width, _scale9Enabled);
    Cut down = cutAxis(picture.height, centre.getMinY(), picture.height - centre.getMaxY(),
                       shown.height, _scale9Enabled);
    // Where a trimmed frame's pixels lie within the original picture.
    const Size& trimmed = _frame->getRect().size;
    // The offset runs from the original picture's centre to the trimmed part's, with y up, hence
    // the minus sign for the top. For 60 pixels left of 100 and an offset of 5 on both axes, the
    // left margin is 25 and the top one 15.
    float trimLeft = (picture.width - trimmed.width) * 0.5f + _frame->getOffset().x;
    float trimTop = (picture.height - trimmed.height) * 0.5f - _frame->getOffset().y;
    Span presentX{trimLeft, trimLeft + trimmed.width};
    Span presentY{trimTop, trimTop + trimmed.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Span sourceX, targetX, sourceY, targetY;
            if (!clip(across.source[column], across.target[column], presentX, sourceX, targetX) ||
                !clip(down.source[row], down.target[row], presentY, sourceY, targetY)) {
                continue;
            }
            // Source positions now count from the trimmed frame's corner, as drawSlice() expects.
            Rect source(sourceX.from - trimLeft, sourceY.from - trimTop, sourceX.length(),
                        sourceY.length());
            // Flips to y up: in a node 100 high, rows 0 to 30 from the top become a rect at y 70,
            // 30 high.
            Rect target(targetX.from, shown.height - targetY.to, targetX.length(),
                        targetY.length());
            drawSlice(renderer, transform, source, target);
        }
    }
}

void Scale9Sprite::drawSlice(Renderer* renderer, const AffineTransform& transform,
                             const Rect& source, const Rect& target) {
    // `source` is within the frame as it shows; find it in the texture.
    const Rect& frame = _frame->getRect();
    // A rotated frame lies on its side in the texture, as wide there as it is high when shown, so
    // its top-left corner sits at the top right. For a 60 by 40 frame at (0, 0), the 10 by 10
    // slice at its top left is found at (30, 0).
    Vec2 origin = _frame->isRotated() ? Vec2(frame.getMinX() + frame.size.height - source.getMaxY(),
                                             frame.getMinY() + source.getMinX())
                                      : Vec2(frame.getMinX() + source.getMinX(),
                                             frame.getMinY() + source.getMinY());
    Texture2D* texture = _frame->getTexture();
    Quad quad = makeQuad(transform, target, _vertexColor);
    mapTextureRect(quad, Rect(origin, source.size), texture->getContentSize(), _frame->isRotated());
    renderer->drawQuad(quad, texture, nullptr, BlendFunc::premultiplied());
}

}  // namespace engine
