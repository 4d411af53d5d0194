/*
 * Draws a solid rectangle over the layer's content box. Colour and alpha are kept in the inherited
 * colour and opacity, so tint and fade calls on the node change the fill at the next draw.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return autoreleased(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // With the cascade off, children receive 255 instead of this alpha; a half-transparent dimmer
    // therefore leaves a dialog inside it opaque.
    setCascadeOpacityEnabled(false);
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (getDisplayedOpacity() == 0) {
        return;
    }
    // The displayed alpha, which includes the parent's fade, is multiplied into the colour to
    // match the premultiplied blend below.
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawQuad(makeQuad(transform, Rect(Vec2(), getContentSize()), color), nullptr, nullptr,
                       BlendFunc::premultiplied());
}

}  // namespace engine
