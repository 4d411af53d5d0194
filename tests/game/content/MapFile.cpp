/*
 * Reads a tile map through the engine's own loader and flattens it into plain data that tests can
 * compare: sizes, tile ids per layer and the objects of the group "objs". tileKind then reduces a
 * tile id to a small kind number.
 */
#include "MapFile.h"

#include "engine/2d/TMXLayer.h"
#include "engine/2d/TMXObjectGroup.h"
#include "engine/2d/TMXTiledMap.h"

namespace content {

MapFile readMap(const std::string& name) {
    MapFile map;
    engine::TMXTiledMap* tmx = engine::TMXTiledMap::create(name);
    if (!tmx)
        return map;
    map.width = static_cast<int>(tmx->getMapSize().width);
    map.height = static_cast<int>(tmx->getMapSize().height);
    map.tileWidth = static_cast<int>(tmx->getTileSize().width);
    map.tileHeight = static_cast<int>(tmx->getTileSize().height);
    for (engine::Node* child : tmx->getChildren()) {
        auto* layer = dynamic_cast<engine::TMXLayer*>(child);
        if (!layer)
            continue;
        map.layerNames.push_back(layer->getLayerName());
        std::vector<int>& gids = map.layers[layer->getLayerName()];
        const int w = static_cast<int>(layer->getLayerSize().width);
        const int h = static_cast<int>(layer->getLayerSize().height);
        for (int r = 0; r < h; ++r) {
            // Stored row by row, so the tile at column c and row r is found at index r * w + c.
            for (int c = 0; c < w; ++c)
                gids.push_back(static_cast<int>(layer->getTileGIDAt(c, r)));
        }
    }
    if (engine::TMXObjectGroup* group = tmx->getObjectGroup("objs")) {
        map.hasObjectGroup = true;
        for (const engine::Value& value : group->getObjects()) {
            const engine::ValueMap& properties = value.asValueMap();
            MapObject object;
            object.name = properties.count("name") ? properties.at("name").asString() : "";
            for (const auto& [key, v] : properties) {
                // Other property types are left out; the name is text and was taken separately
                // above, empty when missing.
                if (v.getType() == engine::Value::Type::INTEGER)
                    object.properties[key] = v.asInt();
            }
            map.objects.push_back(object);
        }
    }
    // A map without a single tile layer does not count as loaded, even if the file could be read.
    map.loaded = !map.layerNames.empty();
    return map;
}

int tileKind(int gid) {
    // Ids 11 to 20 repeat the kinds of 1 to 10, so 3 and 13 both give 2. An id outside the table
    // gives -1, which no entry uses.
    static const int kinds[21] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0};
    return gid >= 0 && gid <= 20 ? kinds[gid] : -1;
}

}  // namespace content
