#include "utils/Ground.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kBorder = 1;
constexpr float kScreenWidth = 1920.0f;
constexpr float kScreenHeight = 1440.0f;

}  // namespace

Ground* Ground::create(const Size& size) {
    auto* ground = new Ground();
    return autoreleased(ground, ground->initWithSize(size));
}

Ground* Ground::createForScreen() {
    return create(Size(kScreenWidth, kScreenHeight));
}

Ground::~Ground() = default;

bool Ground::initWithSize(const Size& size) {
    if (!Node::init()) {
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(kPicture);
    if (texture == nullptr) {
        return false;
    }
    const int period = texture->getPixelsWide() - 2 * kBorder;
    if (period < 1 || texture->getPixelsHigh() != texture->getPixelsWide()) {
        log("Ground: %s is %d x %d, not one square period inside its border", kPicture,
            texture->getPixelsWide(), texture->getPixelsHigh());
        return false;
    }
    _texture.reset(texture);
    _period = period;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void Ground::draw(Renderer* renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (!_texture || getDisplayedOpacity() == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // The view's rectangle in this node's space bounds the periods worth drawing; rows count
    // down from the top edge, where the pattern starts.
    const Rect visible = transform.inverse().apply(renderer->getView().area);
    const auto period = static_cast<float>(_period);
    const int columns = static_cast<int>(std::ceil(size.width / period));
    const int rows = static_cast<int>(std::ceil(size.height / period));
    const int firstColumn = std::max(0, static_cast<int>(std::floor(visible.getMinX() / period)));
    const int lastColumn =
        std::min(columns - 1, static_cast<int>(std::floor(visible.getMaxX() / period)));
    const int firstRow =
        std::max(0, static_cast<int>(std::floor((size.height - visible.getMaxY()) / period)));
    const int lastRow = std::min(
        rows - 1, static_cast<int>(std::floor((size.height - visible.getMinY()) / period)));
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    // The grass has no transparency, so at full opacity it replaces what lies below, which
    // spares a software GL reading and mixing every pixel of the screen.
    const BlendFunc blend = color.a == 255 ? BlendFunc::opaque() : BlendFunc::premultiplied();
    const Size pictureSize = _texture->getContentSize();
    for (int row = firstRow; row <= lastRow; ++row) {
        // The last row and column stop at the edge, a part of a period.
        const float top = size.height - static_cast<float>(row) * period;
        const float high = std::min(period, top);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float left = static_cast<float>(column) * period;
            const float wide = std::min(period, size.width - left);
            Quad quad = makeQuad(transform, Rect(left, top - high, wide, high), color);
            mapTextureRect(quad, Rect(kBorder, kBorder, wide, high), pictureSize, false);
            renderer->drawQuad(quad, _texture.get(), nullptr, blend);
        }
    }
}
