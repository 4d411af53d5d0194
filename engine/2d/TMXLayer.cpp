#include "engine/2d/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                           const Size& mapTileSize) {
    auto* node = new TMXLayer();
    return autoreleased(node, node->initWithInfo(layer, tilesets, mapTileSize));
}

TMXLayer::~TMXLayer() = default;

bool TMXLayer::initWithInfo(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                            const Size& mapTileSize) {
    // Every later index into `_gids` relies on this size match. The cast makes the product a
    // size_t, so two large sides don't overflow an int.
    if (!Node::init() || layer.gids.size() != static_cast<size_t>(layer.width) * layer.height) {
        return false;
    }
    _name = layer.name;
    _width = layer.width;
    _height = layer.height;
    _mapTileSize = mapTileSize;
    _properties = layer.properties;
    _gids = layer.gids;
    _tilesets = tilesets;
    setName(layer.name);
    setVisible(layer.visible);
    // Clamped before scaling so the result fits a byte: 0.5 becomes 128 and 1.7 becomes 255.
    setOpacity(
        static_cast<uint8_t>(std::lround(std::fmin(std::fmax(layer.opacity, 0.0f), 1.0f) * 255)));
    // Tiled offsets go right and down; the scene graph's y goes up.
    setPosition(layer.offset.x, -layer.offset.y);
    setContentSize(Size(mapTileSize.width * _width, mapTileSize.height * _height));
    return true;
}

bool TMXLayer::contains(int column, int row) const {
    return column >= 0 && column < _width && row >= 0 && row < _height;
}

uint32_t TMXLayer::rawTileAt(int column, int row) const {
    return contains(column, row) ? _gids[static_cast<size_t>(row) * _width + column] : 0;
}

uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
    return rawTileAt(column, row) & ~TMXMapInfo::kFlipBits;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile) const {
    return getTileGIDAt(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

uint32_t TMXLayer::getTileFlagsAt(int column, int row) const {
    return rawTileAt(column, row) & TMXMapInfo::kFlipBits;
}

void TMXLayer::setTileGID(uint32_t gid, int column, int row) {
    if (contains(column, row)) {
        // An empty tile keeps no flips.
        _gids[static_cast<size_t>(row) * _width + column] =
            (gid & ~TMXMapInfo::kFlipBits) == 0 ? 0 : gid;
    }
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tile) {
    setTileGID(gid, static_cast<int>(tile.x), static_cast<int>(tile.y));
}

const TMXTilesetInfo* TMXLayer::getTilesetForGID(uint32_t gid) const {
    return tilesetForGID(_tilesets, gid & ~TMXMapInfo::kFlipBits);
}

Texture2D* TMXLayer::textureFor(const TMXTilesetInfo& set) {
    if (_textures.empty()) {
        for (const TMXTilesetInfo& each : _tilesets) {
            Texture2D* texture = each.transparentColor
                                     ? TextureCache::getInstance()->addImage(each.imageSource,
                                                                             *each.transparentColor)
                                     : TextureCache::getInstance()->addImage(each.imageSource);
            _textures.emplace_back(texture);
        }
    }
    return _textures[static_cast<size_t>(&set - _tilesets.data())].get();
}

namespace {

// Where in the tile picture a corner of the drawn tile samples, as fractions from the picture's
// left and top. The editor flips the diagonal first, then horizontally, then vertically; going
// from the drawn corner back to the picture undoes them in the opposite order.
Vec2 sourceCorner(Vec2 corner, uint32_t flags) {
    if (flags & TMXMapInfo::kFlippedVertically) {
        corner.y = 1 - corner.y;
    }
    if (flags & TMXMapInfo::kFlippedHorizontally) {
        corner.x = 1 - corner.x;
    }
    if (flags & TMXMapInfo::kFlippedDiagonally) {
        std::swap(corner.x, corner.y);
    }
    return corner;
}

// Texture coordinates that show `source` (picture pixels from the top-left) flipped by `flags`.
void mapTile(Quad& quad, const Rect& source, const Texture2D& texture, uint32_t flags) {
    float wide = static_cast<float>(texture.getPixelsWide());
    float high = static_cast<float>(texture.getPixelsHigh());
    // Half a texel in from each edge keeps neighbouring tiles from bleeding in.
    float left = (source.getMinX() + 0.5f) / wide, right = (source.getMaxX() - 0.5f) / wide;
    float top = (source.getMinY() + 0.5f) / high, bottom = (source.getMaxY() - 0.5f) / high;
    std::pair<Vertex*, Vec2> corners[] = {{&quad.topLeft, Vec2(0, 0)},
                                          {&quad.topRight, Vec2(1, 0)},
                                          {&quad.bottomLeft, Vec2(0, 1)},
                                          {&quad.bottomRight, Vec2(1, 1)}};
    for (auto& [vertex, corner] : corners) {
        Vec2 at = sourceCorner(corner, flags);
        vertex->u = left + (right - left) * at.x;
        vertex->v = top + (bottom - top) * at.y;
    }
}

}  // namespace

void TMXLayer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (_gids.empty() || getDisplayedOpacity() == 0) {
        return;
    }
    // The view's rectangle in this layer's space bounds the columns and rows worth drawing.
    Rect visible = transform.inverse().apply(renderer->getView().area);
    int firstColumn =
        std::max(0, static_cast<int>(std::floor(visible.getMinX() / _mapTileSize.width)));
    int lastColumn =
        std::min(_width - 1, static_cast<int>(std::floor(visible.getMaxX() / _mapTileSize.width)));
    int bottomRow = static_cast<int>(std::floor(visible.getMinY() / _mapTileSize.height));
    int topRow = static_cast<int>(std::floor(visible.getMaxY() / _mapTileSize.height));
    // Rows in the file count from the top.
    int firstRow = std::max(0, _height - 1 - topRow);
    int lastRow = std::min(_height - 1, _height - 1 - bottomRow);
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            uint32_t gid = _gids[static_cast<size_t>(row) * _width + column];
            const TMXTilesetInfo* set = getTilesetForGID(gid);
            Texture2D* texture = set != nullptr ? textureFor(*set) : nullptr;
            if (texture == nullptr) {
                continue;
            }
            // A tile larger than the grid stands on its cell's bottom edge, as Tiled draws it.
            Rect box(column * _mapTileSize.width, (_height - 1 - row) * _mapTileSize.height,
                     set->tileSize.width, set->tileSize.height);
            Quad quad = makeQuad(transform, box, color);
            mapTile(quad, set->getRectForGID(gid), *texture, gid & TMXMapInfo::kFlipBits);
            renderer->drawQuad(quad, texture, nullptr, BlendFunc::premultiplied());
        }
    }
}

}  // namespace engine
