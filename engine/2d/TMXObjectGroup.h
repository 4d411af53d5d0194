#pragma once

#include <string>

#include "engine/2d/TMXMapInfo.h"
#include "engine/base/Ref.h"

namespace engine {

// The objects of one object group of a tile map, each as a property map.
class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create(const TMXObjectGroupInfo& info);

    const std::string& getGroupName() const { return _info.name; }
    const ValueVector& getObjects() const { return _info.objects; }
    // The first object of that name, or an empty map.
    const ValueMap& getObject(const std::string& name) const;
    const ValueMap& getProperties() const { return _info.properties; }
    const Value& getProperty(const std::string& name) const {
        return valueFor(_info.properties, name);
    }
    const Vec2& getPositionOffset() const { return _info.offset; }

private:
    TMXObjectGroup() = default;
    TMXObjectGroupInfo _info;
};

}  // namespace engine
