#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Value.h"

namespace engine {

// One tile set of a map: GIDs from `firstGid` on are cut from its picture, row by row.
struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    // 0 while unknown: the file gave neither the count nor the picture's size.
    int tileCount = 0;
    // 0 while unknown: the file gave neither the columns nor the picture's width.
    int columns = 0;
    // Resource name of the picture, resolved against the map's (or tile-set file's) folder.
    std::string imageSource;
    // Zero while the file does not say.
    Size imageSize;
    // Pixels of this colour (opaque ones) are not drawn.
    std::optional<Color3B> transparentColor;

    // The picture's rectangle (top-left origin, pixels) for a GID of this set.
    Rect getRectForGID(uint32_t gid) const;
    // Takes the picture's size and works out what the file left to it: the columns and the
    // tile count.
    void setImageSize(const Size& size);
};

// The set a GID (without flip bits) is cut from: the one with the highest first GID at or below
// it. Null for 0 and for GIDs below every set.
const TMXTilesetInfo* tilesetForGID(const std::vector<TMXTilesetInfo>& tilesets, uint32_t gid);

struct TMXLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    // Already multiplied by the opacity of every group around the layer.
    float opacity = 1.0f;
    // Pixels right and down, as the editor keeps them; the groups' offsets included.
    Vec2 offset;
    ValueMap properties;
    // Row-major, row 0 at the top as in the file, each GID with its flip bits.
    std::vector<uint32_t> gids;
};

struct TMXObjectGroupInfo {
    std::string name;
    // Pixels right and down, the groups' offsets included.
    Vec2 offset;
    ValueMap properties;
    // Each object: "name", "x", "y" (bottom-left corner, y up), "width", "height", "rotation"
    // (degrees clockwise about the corner the editor turns it around), then its own properties,
    // which win over those of the same name. A tile object adds "gid" (without flip bits) and
    // "flippedHorizontally", "flippedVertically", "flippedDiagonally"; a polygon or polyline adds
    // "points" or "polylinePoints", a list of {"x", "y"} offsets from the object, y up.
    ValueVector objects;
};

// The contents of an orthogonal, finite TMX map made with the Tiled editor. Tile layers may be
// CSV, XML tiles, base64, base64 + zlib or base64 + gzip; tile sets may be inline or external
// (.tsx); layers and object groups inside groups are taken out of them in drawing order.
class TMXMapInfo {
public:
    // Nothing, with a log line, for a file that is malformed or not a map we can show; the
    // cause also goes to `problem` when given. Tile sets whose size the file leaves to the
    // picture are completed from it.
    static std::unique_ptr<TMXMapInfo> load(const std::string& resourceName,
                                            std::string* problem = nullptr);
    // `resourceName` names the document in log lines and anchors relative file references.
    // Reads no picture: a tile set whose size only its picture knows stays incomplete.
    static std::unique_ptr<TMXMapInfo> parse(std::string_view document,
                                             const std::string& resourceName,
                                             std::string* problem = nullptr);

    // Flags the editor stores in the high bits of a GID. The fourth bit only means something in
    // hexagonal maps and is ignored.
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr uint32_t kFlipBits = 0xF0000000u;

    // What is wrong with the map's GIDs, or "" when every one lies in a tile set of known size.
    // Sets whose size is still unknown are not checked.
    std::string findBadGid() const;

    std::string resourceName;
    int width = 0;
    int height = 0;
    Size tileSize;
    ValueMap properties;
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;
};

}  // namespace engine
