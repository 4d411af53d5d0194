/*
 * Redirects drawing into a texture between begin() and end(), copies the result to the CPU side
 * and shows it through a child sprite. begin() pushes a view onto the renderer and end() pops it,
 * so the two must be paired; _drawing records that a view is pushed and turns stray calls into
 * no-ops. Pixels are held bottom row first, which the flipped sprite and newImage() both undo.
 */
#include "engine/2d/RenderTexture.h"

#include "engine/2d/Sprite.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    return autoreleased(texture, texture->initWithSize(width, height));
}

RenderTexture::~RenderTexture() {
    // Released while _texture still holds the texture it was built on.
    _framebuffer.reset();
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) {
        return false;
    }
    Texture2D* texture = Texture2D::createEmpty(width, height);
    if (texture == nullptr) {
        return false;
    }
    _texture.reset(texture);
    _framebuffer = std::make_unique<Framebuffer>(texture);
    _sprite = Sprite::createWithTexture(texture);
    // GL fills a framebuffer from the bottom row up; the picture's top row is last.
    _sprite->setFlippedY(true);
    _sprite->setAnchorPoint(Vec2());
    addChild(_sprite);
    setContentSize(texture->getContentSize());
    return true;
}

void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer == nullptr || _drawing) {
        return;
    }
    // Quads queued so far belong to the previous target and must be drawn before it changes.
    renderer->flush();
    unsigned framebuffer = _framebuffer->getName();
    // Without a framebuffer _drawing stays false, so the clear, drawNode and end() do nothing.
    if (framebuffer == 0) {
        renderer->bindCurrentView();
        return;
    }
    RenderView view;
    view.area = Rect(Vec2(), _texture->getContentSize());
    view.pixelWidth = _texture->getPixelsWide();
    view.pixelHeight = _texture->getPixelsHigh();
    view.framebuffer = framebuffer;
    renderer->pushView(view);
    _drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (_drawing) {
        Director::getInstance()->getRenderer()->clear(Color4F(r, g, b, a));
    }
}

void RenderTexture::drawNode(Node* node) {
    if (_drawing && node != nullptr) {
        node->visit(Director::getInstance()->getRenderer(), AffineTransform::identity());
    }
}

void RenderTexture::end() {
    if (!_drawing) {
        return;
    }
    _drawing = false;
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Must come before popView(), while the texture's view is still the current one.
    Image drawn = renderer->readPixels();
    renderer->popView();
    // Kept in GL's row order, so that an upload from the copy matches the framebuffer.
    drawn.flipVertically();
    _texture->setPixels(drawn.getPixels());
}

Image RenderTexture::newImage() const {
    Image image;
    image.initWithRGBA(_texture->getPixelsWide(), _texture->getPixelsHigh(), _texture->getPixels(),
                       true);
    image.flipVertically();
    return image;
}

}  // namespace engine
