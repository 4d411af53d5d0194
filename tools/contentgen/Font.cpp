/*
 * Loads a font file with FreeType, wraps it in a Cairo font face and uses it to measure and draw
 * text. Both text functions select the font before asking for extents, since the extents depend on
 * the face, size and hinting set on the context. Callers check ok() after construction, because
 * loading reports failure only through it.
 */
#include "Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Draw.h"

namespace gen {

Font::Font(const std::string& path) {
    FT_Library library = nullptr;
    // An early return leaves _face null, so ok() is false, while the destructor still frees
    // whatever was already stored.
    if (FT_Init_FreeType(&library) != 0)
        return;
    _library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return;
    _ftFace = face;
    _face = cairo_ft_font_face_create_for_ft_face(face, 0);
}

Font::~Font() {
    // Release runs in reverse order of creation: the Cairo face refers to the FreeType face, which
    // belongs to the library.
    if (_face)
        cairo_font_face_destroy(_face);
    if (_ftFace)
        FT_Done_Face(static_cast<FT_Face>(_ftFace));
    if (_library)
        FT_Done_FreeType(static_cast<FT_Library>(_library));
}

void Font::select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, _face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const Font& font, const std::string& text, double size) {
    // The selected font stays on the context, as nothing is saved here.
    font.select(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.width;
}

void drawTextCentred(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy,
                     const TextStyle& style) {
    cairo_save(cr);
    font.select(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // The bearings lead from the pen position to the ink box. With cx = 360, width 100 and
    // x_bearing 4, the pen starts at 306 and the ink covers 310 to 410.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (style.outline > 0) {
        setColor(cr, style.outlineColor);
        // A stroke straddles the letter edge and the fill then hides its inner half, so an outline
        // of 3 needs a stroke of 6.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace gen
