#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/TMXMapInfo.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// One tile layer of a tile map. It keeps its tile sets, so it still works after being moved
// out of its map. Tile coordinates are (column, row) with row 0 at the top, as in the file.
class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                            const Size& mapTileSize);

    const std::string& getLayerName() const { return _name; }
    // Width and height in tiles.
    Size getLayerSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const ValueMap& getProperties() const { return _properties; }
    const Value& getProperty(const std::string& name) const { return valueFor(_properties, name); }

    // The GID without its flip bits; 0 for an empty tile and for coordinates outside the layer.
    uint32_t getTileGIDAt(int column, int row) const;
    uint32_t getTileGIDAt(const Vec2& tile) const;
    // The tile's flip bits (TMXMapInfo::kFlipped...); 0 outside the layer.
    uint32_t getTileFlagsAt(int column, int row) const;
    // A GID with or without flip bits; 0 clears the tile; coordinates outside the layer are
    // ignored. Shows from the next frame.
    void setTileGID(uint32_t gid, int column, int row);
    void setTileGID(uint32_t gid, const Vec2& tile);

    // The tile set a GID is cut from, or null.
    const TMXTilesetInfo* getTilesetForGID(uint32_t gid) const;
    const std::vector<TMXTilesetInfo>& getTilesets() const { return _tilesets; }

    // Draws the tiles that fall inside the renderer's view, nothing else.
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    ~TMXLayer() override;

private:
    TMXLayer() = default;
    bool initWithInfo(const TMXLayerInfo& layer, const std::vector<TMXTilesetInfo>& tilesets,
                      const Size& mapTileSize);
    bool contains(int column, int row) const;
    uint32_t rawTileAt(int column, int row) const;
    Texture2D* textureFor(const TMXTilesetInfo& set);

    std::string _name;
    int _width = 0;
    int _height = 0;
    Size _mapTileSize;
    ValueMap _properties;
    // As in the file: each GID with its flip bits.
    std::vector<uint32_t> _gids;
    std::vector<TMXTilesetInfo> _tilesets;
    // The tile-set pictures, loaded on first draw, in the order of `_tilesets`.
    std::vector<Retained<Texture2D>> _textures;
};

}  // namespace engine
