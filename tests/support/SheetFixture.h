#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

// A 64 × 32 sheet with three frames, written into `folder` as sheet.png and sheet.plist:
//  - "plain.png": 16 × 8 at (0, 0), its top half red and its bottom half green;
//  - "turned.png": the same picture stored turned a quarter clockwise, 8 wide and 16 high at
//    (20, 0), so its red top lies along the right;
//  - "trimmed.png": an 8 × 8 blue square cut from a 16 × 16 picture whose centre it misses by
//    (2, -2).
inline void writeSheetFixture(const std::string& folder) {
    const int width = 64, height = 32;
    std::vector<uint8_t> pixels(width * height * 4, 0);
    auto paint = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            y < 4 ? paint(x, y, 255, 0, 0) : paint(x, y, 0, 255, 0);
        }
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 20; x < 28; ++x) {
            x >= 24 ? paint(x, y, 255, 0, 0) : paint(x, y, 0, 255, 0);
        }
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 32; x < 40; ++x) {
            paint(x, y, 0, 0, 255);
        }
    }
    engine::Image image;
    image.initWithRGBA(width, height, pixels, false);
    image.saveToPNG(folder + "sheet.png");
    std::ofstream(folder + "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>plain.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{16,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,8}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{{20,0},{16,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{16,8}</string>
    </dict>
    <key>trimmed.png</key>
    <dict>
      <key>textureRect</key><string>{{32,0},{8,8}}</string>
      <key>spriteOffset</key><string>{2,-2}</string>
      <key>textureRotated</key><false/>
      <key>spriteSourceSize</key><string>{16,16}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>
</plist>)";
}
