#include "engine/2d/TMXLayer.h"

#include <cmath>

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                           const Size& mapTileSize) {
    auto* node = new TMXLayer();
    return autoreleased(node, node->initWithInfo(layer, tilesets, mapTileSize));
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                            const Size& mapTileSize) {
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

uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
    return contains(column, row) ? _gids[static_cast<size_t>(row) * _width + column] : 0;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile) const {
    return getTileGIDAt(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

void TMXLayer::setTileGID(uint32_t gid, int column, int row) {
    if (contains(column, row)) {
        _gids[static_cast<size_t>(row) * _width + column] = gid & ~TMXMapInfo::kFlipBits;
    }
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tile) {
    setTileGID(gid, static_cast<int>(tile.x), static_cast<int>(tile.y));
}

const TMXTilesetInfo* TMXLayer::getTilesetForGID(uint32_t gid) const {
    const TMXTilesetInfo* found = nullptr;
    if (gid == 0) {
        return nullptr;
    }
    // Sets are listed by rising first GID; the last one that starts at or below the GID holds it.
    for (const TMXTilesetInfo& set : _tilesets) {
        if (set.firstGid <= gid && (found == nullptr || set.firstGid >= found->firstGid)) {
            found = &set;
        }
    }
    return found;
}

}  // namespace engine
