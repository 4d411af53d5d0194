/*
 * Turns a font into a glyph page and its text description in three passes. The first measures each
 * character on a small scratch canvas and gives it a box on the page, the second draws the letters
 * into those boxes, and the third writes the boxes and metrics out as text. The list of glyphs
 * links the passes, so drawing and description agree on every position.
 */
#include "BitmapFont.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "Canvas.h"
#include "Draw.h"

namespace gen {

namespace {

// One character's box on the page and its placement in a line, in pixels. A width of 0 means there
// is nothing to draw, as for the space.
struct Glyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

constexpr int kFirst = 32, kLast = 126;

}  // namespace

bool writeBitmapFont(const Font& font, double size, const std::string& folder,
                     const std::string& name) {
    // Rounded up, so that small sizes still get an outline: size 40 gives 2.8, hence 3, and a pad
    // of 5.
    const int outline = static_cast<int>(std::ceil(size * 0.07));
    const int pad = outline + 2;
    Canvas probe(8, 8);
    font.select(probe.cr(), size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr(), &fe);
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent)) + 2 * outline;
    const int base = static_cast<int>(std::ceil(fe.ascent)) + outline;

    // Lay the glyph boxes out in rows of a fixed-width page first, then draw them.
    const int pageWidth = size > 48 ? 1024 : 512;
    std::vector<Glyph> glyphs;
    int x = 1, y = 1, rowHeight = 0;
    for (int id = kFirst; id <= kLast; ++id) {
        char text[2] = {static_cast<char>(id), 0};
        cairo_text_extents_t ext;
        cairo_text_extents(probe.cr(), text, &ext);
        Glyph g;
        g.id = id;
        // The outline widens every letter, so the advance makes room for it.
        g.xadvance = static_cast<int>(std::lround(ext.x_advance)) + outline;
        if (id != ' ') {
            g.width = static_cast<int>(std::ceil(ext.width)) + 2 * pad;
            g.height = static_cast<int>(std::ceil(ext.height)) + 2 * pad;
            g.xoffset = static_cast<int>(std::floor(ext.x_bearing)) - pad;
            // y_bearing is negative for ink above the baseline, so this is the distance from the
            // top of the line down to the top of the padded box.
            g.yoffset = base + static_cast<int>(std::floor(ext.y_bearing)) - pad;
            // A box that would cross the right edge starts a new row below the tallest box of the
            // current one, with a pixel between neighbours.
            if (x + g.width + 1 > pageWidth) {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            g.x = x;
            g.y = y;
            x += g.width + 1;
            rowHeight = std::max(rowHeight, g.height);
        }
        glyphs.push_back(g);
    }
    // Doubles until the last row and its gap fit: a need of 201 pixels goes 64, 128, 256.
    int pageHeight = 64;
    while (pageHeight < y + rowHeight + 1)
        pageHeight *= 2;

    Canvas page(pageWidth, pageHeight);
    cairo_t* cr = page.cr();
    for (const Glyph& g : glyphs) {
        if (g.width == 0)
            continue;
        char text[2] = {static_cast<char>(g.id), 0};
        font.select(cr, size);
        cairo_new_path(cr);
        // Undoes the offsets stored above, which puts the pen on the baseline at the spot where
        // the ink falls inside its box, pad pixels from the edges.
        cairo_move_to(cr, g.x - g.xoffset, g.y - g.yoffset + base);
        cairo_text_path(cr, text);
        setColor(cr, pal::ink);
        // A stroke is centred on its path, so twice the outline leaves the full outline outside
        // the letter. The white fill must come second to cover the inner half, and the preserved
        // path is what it fills.
        cairo_set_line_width(cr, outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }

    std::ostringstream out;
    out << "info face=\"red\" size=" << static_cast<int>(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=1,1 outline="
        << outline << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << name << ".png\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    std::ofstream file(folder + "/" + name + ".fnt", std::ios::binary);
    file << out.str();
    // If the folder does not exist the open fails, so the result is false and no page is written.
    return static_cast<bool>(file) && page.writePng(folder + "/" + name + ".png");
}

}  // namespace gen
