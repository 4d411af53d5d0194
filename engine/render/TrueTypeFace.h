#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Coverage of one line of text, one byte a pixel, top row first.
struct TrueTypeCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};

// One face of a TrueType file at one pixel size, as the text library opens it: SDL_ttf on
// the desktop, stb_truetype in the browser build. Private to the render layer; TrueTypeFont
// shares the faces between labels.
class TrueTypeFace {
public:
    using Coverage = TrueTypeCoverage;

    // Null, with a log line naming `path`, when the file is missing, is no font, or is damaged
    // so that glyphs it lists draw nothing.
    static std::unique_ptr<TrueTypeFace> open(const std::string& path, int pixelSize);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // Width in pixels of one line of UTF-8 text.
    int measure(const std::string& line) const;
    int getLineHeight() const;
    // False, with a log line, when the line cannot be drawn.
    bool render(const std::string& line, Coverage& coverage) const;

private:
    // The library's own handle.
    struct Handle;

    explicit TrueTypeFace(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> _handle;
};

}  // namespace engine
