#pragma once

#include <string>

namespace engine {

class SpriteFrame;

namespace ui {

// Where a widget's picture comes from: a picture file of its own, or a frame of a sprite
// sheet already loaded into the SpriteFrameCache.
enum class TextureResType { LOCAL, PLIST };

// The frame of that picture; null, with a log line, when there is none.
SpriteFrame* findPicture(const std::string& name, TextureResType type);

}  // namespace ui
}  // namespace engine
