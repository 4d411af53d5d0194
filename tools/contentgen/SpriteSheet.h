#pragma once

#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace gen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// Collects named pictures and packs them into one texture with a frame list beside it.
class SpriteSheet {
public:
    explicit SpriteSheet(std::string baseName) : _baseName(std::move(baseName)) {}

    // Adds a frame; a second frame with the same name replaces the first.
    void add(const std::string& name, Canvas picture);
    bool has(const std::string& name) const { return _pictures.count(name) != 0; }

    // Packs the frames and writes "<baseName>.png" and "<baseName>.plist" into the folder.
    bool write(const std::string& folder) const;

    // Skyline packing, tallest first, into the narrowest power-of-two width that keeps the
    // sheet no taller than it is wide. Frames keep a two-pixel gap so filtering never bleeds.
    static std::vector<PackedFrame> pack(const std::map<std::string, Canvas>& pictures,
                                         int& sheetWidth, int& sheetHeight);

private:
    std::string _baseName;
    std::map<std::string, Canvas> _pictures;
};

}  // namespace gen
