/*
 * Turns a picture name into a sprite frame, either built from the named file or looked up among
 * the frames the cache already holds.
 */
#include "engine/ui/TextureResType.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace engine {
namespace ui {

SpriteFrame* findPicture(const std::string& name, TextureResType type) {
    if (type == TextureResType::LOCAL) {
        return SpriteFrame::create(name);
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("UI: no sprite frame named %s", name.c_str());
    }
    return frame;
}

}  // namespace ui
}  // namespace engine
