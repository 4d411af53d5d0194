#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {

// A bitmap font in the BMFont text format: glyph rectangles on page pictures, with offsets,
// advances and kerning. Sizes are in the pictures' pixels.
class BMFontConfiguration {
public:
    struct Glyph {
        Rect rect;  // on the page, top-left origin
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
        int page = 0;
    };

    // Nothing, with a log line, when the file is missing or malformed.
    static std::unique_ptr<BMFontConfiguration> load(const std::string& resourceName);
    static std::unique_ptr<BMFontConfiguration> parse(std::string_view text,
                                                      const std::string& resourceName);

    const Glyph* findGlyph(uint32_t codePoint) const;
    int getKerning(uint32_t first, uint32_t second) const;

    std::string face;
    int fontSize = 0;
    int lineHeight = 0;
    int base = 0;
    // Resource names of the page pictures, by page id.
    std::vector<std::string> pages;
    std::map<uint32_t, Glyph> glyphs;
    std::map<uint64_t, int> kernings;
};

}  // namespace engine
