/*
 * Paints the parts of the in-game display, each on its own new canvas: joystick, bars, hearts,
 * radar, ranking board and name plate. The painters are independent and share no state. Each works
 * from back to front, building a path and then filling or stroking it, and keeps a fill's path
 * when the same edge also needs a stroke. Shapes are inset from the canvas edge to leave room for
 * their outlines.
 */
#include "HudPainter.h"

#include <cmath>

#include "Draw.h"
#include "UiKit.h"

namespace gen {

Canvas paintJoystickThumb() {
    Canvas c(124, 124);
    cairo_t* cr = c.cr();
    // The shadow's centre lies 4 pixels below the knob's, so more of it shows under the lower
    // edge.
    glow(c.cr(), 62, 66, 60, pal::ink, 0.35);
    cairo_arc(cr, 62, 62, 50, 0, 2 * M_PI);
    fillGradientOutlined(cr, 12, 112, hex(0xe9edf2), hex(0x8c96a3), 4);
    cairo_arc(cr, 62, 62, 34, 0, 2 * M_PI);
    // Here the gradient runs from dark to light, the reverse of the outer disc, which makes the
    // middle look hollowed.
    fillGradientOutlined(cr, 28, 96, hex(0x9aa4b1), hex(0xdfe4ea), 2.5, hex(0x55606e));
    cairo_arc(cr, 50, 48, 12, 0, 2 * M_PI);
    setColor(cr, pal::white, 0.5);
    cairo_fill(cr);
    return c;
}

Canvas paintJoystickPad() {
    Canvas c(290, 290);
    cairo_t* cr = c.cr();
    const double m = 145;
    cairo_arc(cr, m, m, 138, 0, 2 * M_PI);
    setColor(cr, pal::panel, 0.45);
    // The path is kept so that the translucent disc and its stronger rim share one circle.
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink, 0.8);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, 128, 0, 2 * M_PI);
    setColor(cr, pal::white, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The four directions the stick snaps to.
    for (int i = 0; i < 4; ++i) {
        // Angles start at the top and go on to right, bottom and left, as y grows downwards.
        double a = -M_PI / 2 + i * M_PI / 2;
        double x = m + 108 * std::cos(a), y = m + 108 * std::sin(a);
        cairo_new_sub_path(cr);
        for (int k = 0; k < 3; ++k) {
            // The first corner lies in direction a, so each triangle points outwards. Its tip
            // reaches 108 + 15 = 123, inside the ring at 128.
            double b = a + k * 2 * M_PI / 3;
            cairo_line_to(cr, x + 15 * std::cos(b), y + 15 * std::sin(b));
        }
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, 3);
    }
    return c;
}

Canvas paintBar(int width, int height, bool experience) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    Rgb top = experience ? hex(0xa6f2ff) : hex(0xa8ec7a);
    Rgb bottom = experience ? hex(0x2a9ec8) : hex(0x3b9a2c);
    roundedRect(cr, 1, 1, width - 2, height - 2, 6);
    fillGradientOutlined(cr, 1, height - 1, top, bottom, 1.5, shade(bottom, -0.5));
    // The highlight keeps 6 pixels clear of both ends, so the bar has to be wider than 12 for it
    // to have any width.
    cairo_rectangle(cr, 6, 3.5, width - 12, 2.5);
    setColor(cr, pal::white, 0.55);
    cairo_fill(cr);
    return c;
}

Canvas paintBarPad() {
    Canvas c(38, 22);
    cairo_t* cr = c.cr();
    // With a 3-pixel outline centred on its edge, this 35 x 19 box covers the 38 x 22 canvas
    // exactly.
    roundedRect(cr, 1.5, 1.5, 35, 19, 6);
    fillOutlined(cr, hex(0x262a33), 3);
    return c;
}

Canvas paintHeart(bool full) {
    Canvas c(52, 48);
    cairo_t* cr = c.cr();
    // The outline starts at the bottom tip, climbs the left lobe to the dip at (26, 12) and
    // returns down the right one. The control points mirror around x = 26, so a change on one side
    // needs its counterpart.
    cairo_move_to(cr, 26, 44);
    cairo_curve_to(cr, 8, 32, 2, 22, 4, 14);
    cairo_curve_to(cr, 6, 4, 20, 2, 26, 12);
    cairo_curve_to(cr, 32, 2, 46, 4, 48, 14);
    cairo_curve_to(cr, 50, 22, 44, 32, 26, 44);
    cairo_close_path(cr);
    // Full and empty hearts use the same path and outline width, so one can replace the other
    // without a shift.
    if (full) {
        fillGradientOutlined(cr, 2, 44, hex(0xff7a6e), pal::redDark, 3.5);
        cairo_arc(cr, 15, 14, 5, 0, 2 * M_PI);
        setColor(cr, pal::white, 0.6);
        cairo_fill(cr);
    } else {
        fillOutlined(cr, hex(0x4a4f5c), 3.5);
    }
    return c;
}

Canvas paintRadarPad() {
    Canvas c(340, 340);
    cairo_t* cr = c.cr();
    const double m = 170;
    cairo_arc(cr, m, m, 164, 0, 2 * M_PI);
    // The gradient ends at the disc's own radius, so the second stop is reached just at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, 164);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.3, 0.22, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.06, 0.16, 0.12, 0.8);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // This colour and the width below serve both the range rings and the cross lines.
    setColor(cr, hex(0x7dffb0), 0.35);
    cairo_set_line_width(cr, 2);
    for (double r : {52.0, 104.0, 154.0}) {
        cairo_arc(cr, m, m, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Both lines go into one path and one stroke, so their translucent colour does not double
    // where they cross. They stop at 158, short of the rim at 164.
    cairo_move_to(cr, m - 158, m);
    cairo_line_to(cr, m + 158, m);
    cairo_move_to(cr, m, m - 158);
    cairo_line_to(cr, m, m + 158);
    cairo_stroke(cr);
    return c;
}

Canvas paintRadarDot() {
    Canvas c(20, 20);
    cairo_arc(c.cr(), 10, 10, 7, 0, 2 * M_PI);
    fillOutlined(c.cr(), hex(0xff5a4a), 2.5);
    return c;
}

Canvas paintRadarPlayer() {
    Canvas c(28, 32);
    // The margin leaves room for the outline, half of which falls outside the path.
    arrowheadPath(c.cr(), 28, 32, 3.5);
    fillOutlined(c.cr(), pal::yellow, 2.5);
    return c;
}

Canvas paintRankBoard(const Font& font) {
    Canvas c(420, 560);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, 416, 556, 20);
    // Only the fill is translucent; the outline stays opaque.
    fillOutlined(cr, pal::panel, 4, pal::ink, 0.78);
    // The header repeats the board's position, width and corner radius, so their top corners
    // coincide.
    roundedRect(cr, 2, 2, 416, 60, 20);
    fillGradientOutlined(cr, 2, 62, pal::orange, pal::orangeDark, 4);
    drawTextCentred(cr, font, "RANKING", 150, 32, {30, pal::white, 3, pal::ink});
    drawTextCentred(cr, font, "K/D", 360, 32, {26, pal::white, 3, pal::ink});
    // Row stripes under the ten rows, which sit 90 + 45 i below the top.
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0)
            continue;
        // A stripe reaches 22 above and below its row's centre: row 1 lies at 135 and its stripe
        // covers 113 to 157. At 44 high in a spacing of 45, stripes stay within their rows.
        cairo_rectangle(cr, 8, 90 + 45.0 * i - 22, 404, 44);
        setColor(cr, pal::white, 0.06);
        cairo_fill(cr);
    }
    return c;
}

Canvas paintRankHighlight() {
    Canvas c(100, 42);
    roundedRect(c.cr(), 2, 2, 96, 38, 10);
    // The path is kept so that the brighter border follows the translucent fill.
    setColor(c.cr(), pal::orange, 0.45);
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), pal::yellow, 0.9);
    cairo_set_line_width(c.cr(), 2.5);
    cairo_stroke(c.cr());
    return c;
}

Canvas paintNamePad() {
    Canvas c(420, 110);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, 414, 104, 26);
    fillGradientOutlined(cr, 3, 107, pal::cream, hex(0xd9cfb4), 4);
    // The darker inner field is painted over the cream plate, leaving a frame 13 wide at the sides
    // and 11 high at top and bottom.
    roundedRect(cr, 16, 14, 388, 82, 18);
    fillOutlined(cr, hex(0x3a4152), 3);
    return c;
}

}  // namespace gen
