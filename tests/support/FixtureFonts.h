#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/ResourceFolder.h"

// A bitmap font small enough to work out by hand, on a 32 x 16 page "fonts/fixture.png":
// "A" a red 8 x 8 block advancing 10, "B" a green 8 x 8 block one pixel in advancing 12 (2
// closer after "A"), a blank space advancing 5, and the two-byte "ñ" and three-byte "坦" as
// blue 16 x 16 blocks advancing 18. Lines are 16 high; blocks hang 2 below a line's top.
inline const char* const kFixtureFnt = R"(info face="Fixture" size=16
common lineHeight=16 base=12 scaleW=32 scaleH=16 pages=1
page id=0 file="fixture.png"
chars count=5
char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=2 xadvance=10 page=0
char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=12 page=0
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0
char id=241 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=18 page=0
char id=22374 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=18 page=0
kernings count=1
kerning first=65 second=66 amount=-2
)";

inline void writeFixtureBMFont(const ResourceFolder& folder) {
    folder.write("fonts/fixture.fnt", kFixtureFnt);
    std::vector<uint8_t> pixels(32 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &pixels[(y * 32 + x) * 4];
            if (x >= 16) {
                p[2] = p[3] = 255;
            } else if (y < 8) {
                p[x < 8 ? 0 : 1] = p[3] = 255;
            }
        }
    }
    engine::Image page;
    page.initWithRGBA(32, 16, std::move(pixels), false);
    page.saveToPNG(folder.path("fonts/fixture.png"));
}

// The engine's default face copied in as the resource "fonts/sans.ttf".
inline void writeFixtureTTF(const ResourceFolder& folder) {
    std::filesystem::copy_file(KORVANE_TEST_FONT, folder.path("fonts/sans.ttf"),
                               std::filesystem::copy_options::overwrite_existing);
}
