#pragma once

#include <cairo.h>

#include <string>

#include "Color.h"

namespace gen {

// One TrueType font loaded through FreeType straight from its file, so that text looks the same
// on every machine whatever fonts it has installed.
class Font {
public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return _face != nullptr; }
    // Selects this font at a pixel size on the context, with hinting off for smooth outlines.
    void select(cairo_t* cr, double size) const;

private:
    void* _library = nullptr;  // FT_Library
    void* _ftFace = nullptr;   // FT_Face
    cairo_font_face_t* _face = nullptr;
};

struct TextStyle {
    double size = 40;
    Rgb fill = pal::white;
    double outline = 0;  // outline width in pixels, drawn outside the letters
    Rgb outlineColor = pal::ink;
};

// Draws text centred on (cx, cy): the ink box of the letters, not the line box.
void drawTextCentred(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy,
                     const TextStyle& style);
// The width of the text's ink box at a size.
double textWidth(cairo_t* cr, const Font& font, const std::string& text, double size);

}  // namespace gen
