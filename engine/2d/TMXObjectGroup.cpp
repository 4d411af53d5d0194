/*
 * Holds a copy of one parsed object group and finds its objects by a linear search on the "name"
 * entry, so an own property called name decides the match.
 */
#include "engine/2d/TMXObjectGroup.h"

namespace engine {

TMXObjectGroup* TMXObjectGroup::create(const TMXObjectGroupInfo& info) {
    auto* group = new TMXObjectGroup();
    group->_info = info;
    return autoreleased(group, true);
}

const ValueMap& TMXObjectGroup::getObject(const std::string& name) const {
    // Static so that the returned reference stays valid.
    static const ValueMap none;
    for (const Value& object : _info.objects) {
        auto it = object.asValueMap().find("name");
        if (it != object.asValueMap().end() && it->second.asString() == name) {
            return object.asValueMap();
        }
    }
    return none;
}

}  // namespace engine
