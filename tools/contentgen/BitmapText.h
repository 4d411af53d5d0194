#pragma once

#include <cairo.h>

#include <map>
#include <string>

namespace gen {

// Draws text with a BMFont text-format font the way a game label does, so that reviews show
// the generated fonts as the game will.
class BitmapText {
public:
    explicit BitmapText(const std::string& fntPath);
    ~BitmapText();
    BitmapText(const BitmapText&) = delete;
    BitmapText& operator=(const BitmapText&) = delete;

    bool ok() const { return _page != nullptr && !_chars.empty(); }
    double width(const std::string& text, double scale) const;
    // Draws the line centred on (cx, cy) of a canvas, y down.
    void drawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                     double scale) const;

private:
    struct Char {
        int x, y, width, height, xoffset, yoffset, xadvance;
    };
    std::map<int, Char> _chars;
    int _lineHeight = 0;
    cairo_surface_t* _page = nullptr;
};

}  // namespace gen
