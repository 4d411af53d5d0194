/*
 * Turns parsed map contents into a node tree: tile layers become child nodes, while object groups
 * and properties stay on the map for lookup by name. Both ways in end in createWithInfo, which
 * checks the tile-set pictures before initWithInfo builds anything.
 */
#include "engine/2d/TMXTiledMap.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    std::unique_ptr<TMXMapInfo> info = TMXMapInfo::load(tmxFile);
    return info ? createWithInfo(*info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithInfo(const TMXMapInfo& info) {
    for (const TMXTilesetInfo& set : info.tilesets) {
        if (!FileUtils::getInstance()->isFileExist(set.imageSource)) {
            log("TMX: cannot load %s: its tile-set picture %s is missing",
                info.resourceName.c_str(), set.imageSource.c_str());
            return nullptr;
        }
    }
    auto* map = new TMXTiledMap();
    return autoreleased(map, map->initWithInfo(info));
}

bool TMXTiledMap::initWithInfo(const TMXMapInfo& info) {
    if (!Node::init()) {
        return false;
    }
    _mapSize = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    _tileSize = info.tileSize;
    _properties = info.properties;
    // Tiles times tile size: a map of 40 by 20 tiles, each 16 by 16, becomes 640 by 320.
    setContentSize(Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height));
    int z = 0;
    for (const TMXLayerInfo& layerInfo : info.layers) {
        TMXLayer* layer = TMXLayer::create(layerInfo, info.tilesets, info.tileSize);
        if (layer == nullptr) {
            return false;
        }
        // Rising z keeps the layers in file order, so a later one is drawn over an earlier one.
        addChild(layer, z++);
    }
    for (const TMXObjectGroupInfo& groupInfo : info.objectGroups) {
        _objectGroups.pushBack(TMXObjectGroup::create(groupInfo));
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // A child need not be a tile layer, so the cast skips other nodes. With duplicate names
        // the first match wins.
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer != nullptr && layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (TMXObjectGroup* group : _objectGroups) {
        if (group->getGroupName() == name) {
            return group;
        }
    }
    return nullptr;
}

}  // namespace engine
