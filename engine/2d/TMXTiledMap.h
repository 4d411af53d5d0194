#pragma once

#include <string>

#include "engine/2d/TMXLayer.h"
#include "engine/2d/TMXObjectGroup.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {

// A tile map loaded from a TMX file: its tile layers are its children in drawing order (those
// of groups among them, placed and faded as their groups say), its object groups and properties
// are at hand by name.
class TMXTiledMap : public Node {
public:
    // Null, with a log line, when the file is malformed or a tile-set picture is missing.
    static TMXTiledMap* create(const std::string& tmxFile);
    // A map from contents already in memory, e.g. one a game builds to stand in for a file it
    // could not use. Null, with a log line, when a tile-set picture is missing.
    static TMXTiledMap* createWithInfo(const TMXMapInfo& info);

    // Width and height in tiles.
    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    TMXLayer* getLayer(const std::string& name) const;
    TMXObjectGroup* getObjectGroup(const std::string& name) const;
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }
    const ValueMap& getProperties() const { return _properties; }
    const Value& getProperty(const std::string& name) const { return valueFor(_properties, name); }

private:
    TMXTiledMap() = default;
    bool initWithInfo(const TMXMapInfo& info);

    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    Vector<TMXObjectGroup*> _objectGroups;
};

}  // namespace engine
