#pragma once

#include <string>
#include <vector>

#include "SpriteSheet.h"

namespace gen {

// Writes the frame list of a sprite sheet as an XML property list in the usual texture-packer
// layout: a "frames" dictionary (frame, offset, rotated, sourceColorRect, sourceSize per frame)
// and a "metadata" dictionary naming the texture. Frames are never rotated or trimmed.
bool writeFramePlist(const std::string& path, const std::string& textureFileName, int sheetWidth,
                     int sheetHeight, const std::vector<PackedFrame>& frames);

}  // namespace gen
