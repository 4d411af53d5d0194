/*
 * Draws buttons and panels from plain cairo shapes, each on a new canvas handed back to the
 * caller. A button is built from the back forwards: a darkened body, a lighter face set higher so
 * that the body shows as a lip, then a translucent gloss. Icon and word buttons paint one of these
 * bases first and draw their sign on top.
 */
#include "UiKit.h"

#include <cmath>

#include "Draw.h"

namespace gen {

namespace {

void slab(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour) {
    // The lip is 8% of the height but at least 4 pixels: a height of 114 gives 9.12, while 40
    // would give 3.2 and so gets 4.
    const double lip = std::fmax(4, h * 0.08);
    roundedRect(cr, x, y + lip, w, h - lip, radius);
    fillOutlined(cr, shade(colour, -0.4), 4);
    roundedRect(cr, x, y, w, h - lip, radius);
    fillGradientOutlined(cr, y, y + h - lip, shade(colour, 0.25), colour, 4);
    // Gloss along the top edge.
    roundedRect(cr, x + radius * 0.5 + 4, y + 5, w - radius - 8, (h - lip) * 0.22, radius * 0.4);
    setColor(cr, pal::white, 0.28);
    cairo_fill(cr);
}

}  // namespace

void drawWord(cairo_t* cr, const Font& font, const std::string& word, double cx, double cy,
              double size, Rgb fill) {
    drawTextCentred(cr, font, word, cx, cy, {size, fill, size * 0.09 + 1.5, pal::ink});
}

Canvas paintSlabButton(int width, int height, Rgb colour, double radius) {
    Canvas c(width, height);
    slab(c.cr(), 3, 3, width - 6, height - 6, radius, colour);
    return c;
}

Canvas paintRoundButton(int diameter, Rgb colour) {
    Canvas c(diameter, diameter);
    cairo_t* cr = c.cr();
    const double r = diameter / 2.0 - 3;
    // At diameter 130 this disc reaches down to 129 and the face drawn over it to 124, which
    // leaves a 5-pixel lip.
    cairo_arc(cr, diameter / 2.0, diameter / 2.0 + 3, r - 1, 0, 2 * M_PI);
    fillOutlined(cr, shade(colour, -0.4), 4);
    cairo_arc(cr, diameter / 2.0, diameter / 2.0 - 1, r - 2, 0, 2 * M_PI);
    fillGradientOutlined(cr, 0, diameter, shade(colour, 0.3), shade(colour, -0.1), 4);
    cairo_save(cr);
    cairo_translate(cr, diameter / 2.0, diameter * 0.3);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
    // Cairo keeps the path across a restore, so the circle stays squashed to an ellipse while the
    // scale is gone before the fill.
    cairo_restore(cr);
    setColor(cr, pal::white, 0.25);
    cairo_fill(cr);
    return c;
}

Canvas paintIconButton(int width, int height, Rgb colour, Icon icon, bool round) {
    // A round button takes its diameter from the width alone, so pass equal sides.
    Canvas c = round ? paintRoundButton(width, colour)
                     : paintSlabButton(width, height, colour, height * 0.22);
    drawIcon(c.cr(), icon, width / 2.0, height / 2.0 - 3, std::fmin(width, height) * 0.62);
    return c;
}

Canvas paintWordButton(const Font& font, int width, int height, Rgb colour, const std::string& word,
                       double size) {
    Canvas c = paintSlabButton(width, height, colour, height * 0.22);
    drawWord(c.cr(), font, word, width / 2.0, height / 2.0 - 4, size);
    return c;
}

Canvas paintPanel(int width, int height, Rgb fill, Rgb border, double radius, double alpha) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, width - 4, height - 4, radius);
    fillOutlined(cr, fill, 3, pal::ink, alpha);
    // The radius shrinks by 3.5, the same as the extra inset (5.5 - 2), which keeps both corners
    // concentric.
    roundedRect(cr, 5.5, 5.5, width - 11, height - 11, radius - 3.5);
    setColor(cr, border, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return c;
}

}  // namespace gen
