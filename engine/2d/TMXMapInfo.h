#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    int tileCount = 0;
    int columns = 0;
    // Resource name of the picture, resolved against the map's (or tile-set file's) folder.
    std::string imageSource;
    Size imageSize;

    // The picture's rectangle (top-left origin, pixels) for a GID of this set.
    Rect getRectForGID(uint32_t gid) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    Vec2 offset;
    ValueMap properties;
    // Row-major, row 0 at the top as in the file, flip bits removed.
    std::vector<uint32_t> gids;
};

struct TMXObjectGroupInfo {
    std::string name;
    Vec2 offset;
    ValueMap properties;
    // Each object: "name", "x", "y" (bottom-left corner, y up), "width", "height", then its
    // own properties, which win over those of the same name.
    ValueVector objects;
};

// The contents of an orthogonal, finite TMX map made with the Tiled editor. Tile layers may be
// CSV, base64, base64 + zlib or base64 + gzip; tile sets may be inline or external (.tsx).
class TMXMapInfo {
public:
    // Nothing, with a log line, for a file that is malformed or not a map we can show.
    static std::unique_ptr<TMXMapInfo> load(const std::string& resourceName);
    // `resourceName` names the document in log lines and anchors relative file references.
    static std::unique_ptr<TMXMapInfo> parse(std::string_view document,
                                             const std::string& resourceName);

    // Flags Tiled stores in the high bits of a GID.
    static constexpr uint32_t kFlipBits = 0xF0000000u;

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
