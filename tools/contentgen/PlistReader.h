#pragma once

#include <string>
#include <vector>

#include "SpriteSheet.h"

namespace gen {

struct FrameList {
    std::string textureFileName;
    std::vector<PackedFrame> frames;  // in file order
};

// Reads the frame list written by writeFramePlist; false when the file is missing or malformed.
bool readFramePlist(const std::string& path, FrameList& out);

}  // namespace gen
