/*
 * Turns a texture, or a rectangle of one, into a coloured quad and hands it to the renderer. Each
 * create function makes a sprite and passes it to an init method, and the init methods funnel into
 * the one taking a texture, a rectangle and a rotation, which runs init() before it sets the
 * rectangle. Files are looked for on the shared page first and in the texture cache second. What
 * shows is held as a texture, rectangle, rotation and frame offset, which must change together
 * because draw() builds its quad from all four.
 */
#include "engine/2d/Sprite.h"

#include <utility>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrameName(name));
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Works out the vertex colour once at the start, so a sprite whose colour and opacity are
    // never changed has one too.
    updateColor();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // Asked first because a picture is dropped from the texture cache when it moves to the shared
    // page, so addImage() would have to load it again.
    if (SpriteFrame* shared = SpriteFrameCache::getInstance()->getPictureOnSharedPage(file)) {
        return initWithSpriteFrame(shared);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (SpriteFrameCache::getInstance()->getPictureOnSharedPage(file) != nullptr) {
        // The rectangle is relative to the picture, not the page, and SpriteFrame::create() shifts
        // it to where the picture lies.
        return initWithSpriteFrame(SpriteFrame::create(file, rect));
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Checked here as well as in the full overload, because the texture's size is read before that
    // one is reached.
    if (texture == nullptr) {
        logError("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        logError("Sprite: no texture");
        return false;
    }
    if (!init()) {
        return false;
    }
    _texture.reset(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError("Sprite: no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // The call above ran init() and set the rectangle as if nothing were trimmed. This second pass
    // brings in the original size and the offset. It is virtual, so a subclass's override runs
    // during initialisation too.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logError("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    _texture.reset(texture);
    // Without a texture the old rectangle and size stay, and draw() shows nothing.
    if (texture != nullptr) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()), false, texture->getContentSize());
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rotated = rotated;
    // Centres the rectangle in the untrimmed size, measured from the lower left corner. A 60 by 40
    // rectangle in a 100 by 80 original starts at (20, 20).
    _frameOffset = Vec2((untrimmedSize.width - rect.size.width) * 0.5f,
                        (untrimmedSize.height - rect.size.height) * 0.5f);
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    _texture.reset(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow setTextureRect(), which overwrites the offset with the centred one. In the 100
    // by 80 example, a frame offset of (5, -3) moves the start from (20, 20) to (25, 17).
    _frameOffset += frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logError("Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    const Size& size = getContentSize();
    // Undoes the sum made in setSpriteFrame(): a start of (25, 17) less the centred (20, 20) gives
    // back the frame offset (5, -3). The result is a new frame on each call, not the one that was
    // set.
    Vec2 centred((size.width - _rect.size.width) * 0.5f, (size.height - _rect.size.height) * 0.5f);
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rotated, _frameOffset - centred,
                                          size);
}

void Sprite::showPictureOf(const Sprite& other) {
    _texture = other._texture;
    _rect = other._rect;
    _rotated = other._rotated;
    _frameOffset = other._frameOffset;
    setContentSize(other.getContentSize());
    _flippedX = other._flippedX;
    _flippedY = other._flippedY;
    _blend = other._blend;
    // The program state is shared with the other sprite, not copied, so a later change to its
    // values shows in both.
    setGLProgramState(other._programState.get());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Offset and original size are not compared, so two frames that differ only in their trim
    // count as the same.
    return frame != nullptr && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rotated;
}

void Sprite::setGLProgramState(GLProgramState* state) {
    _programState.reset(state);
}

void Sprite::setGLProgram(GLProgram* program) {
    if (program != nullptr) {
        setGLProgramState(GLProgramState::create(program));
    }
}

void Sprite::updateColor() {
    _vertexColor = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
}

void Sprite::setTextureCoordinates(Quad& quad) const {
    // Reads the texture's size, so callers must check first that there is a texture.
    mapTextureRect(quad, _rect, _texture->getContentSize(), _rotated);
    Vertex& bottomLeft = quad.bottomLeft;
    Vertex& bottomRight = quad.bottomRight;
    Vertex& topLeft = quad.topLeft;
    Vertex& topRight = quad.topRight;
    if (_flippedX) {
        // Both u and v are swapped because in a rotated frame the corners along a horizontal edge
        // differ in v, not in u. Swapping u alone would leave such a frame unflipped.
        std::swap(bottomLeft.u, bottomRight.u), std::swap(bottomLeft.v, bottomRight.v);
        std::swap(topLeft.u, topRight.u), std::swap(topLeft.v, topRight.v);
    }
    if (_flippedY) {
        std::swap(bottomLeft.u, topLeft.u), std::swap(bottomLeft.v, topLeft.v);
        std::swap(bottomRight.u, topRight.u), std::swap(bottomRight.v, topRight.v);
    }
}

Quad Sprite::makeTexturedQuad(const AffineTransform& transform) const {
    Quad quad = makeQuad(transform, Rect(_frameOffset, _rect.size), _vertexColor);
    // Without a texture the quad still gets its place and colour, but no texture coordinates are
    // mapped.
    if (_texture) {
        setTextureCoordinates(quad);
    }
    return quad;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_texture || getDisplayedOpacity() == 0) {
        return;
    }
    renderer->drawQuad(makeTexturedQuad(transform), _texture.get(), _programState.get(), _blend);
}

}  // namespace engine
