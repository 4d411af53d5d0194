/*
 * Adds shapes to a Cairo context and paints them. Rounded rectangles, arrowheads and stars only
 * build a path; the two outlined fills then consume whatever path is current and leave it empty. A
 * glow builds and fills its own circle, so it belongs before a new path is started. Nothing here
 * saves the context, so colour, line width and join stay changed afterwards.
 */
#include "Draw.h"

#include <cmath>

namespace gen {

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap: for a 40 x 20 box,
    // r = 30 becomes 10.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Without a fresh sub-path, cairo_arc would join the previous point to the first corner with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth, Rgb outline, double fillAlpha) {
    setColor(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillGradientOutlined(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double lineWidth,
                          Rgb outline) {
    // The gradient runs between absolute y positions, not the path's own bounds, so callers pass
    // the shape's top and bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void arrowheadPath(cairo_t* cr, double w, double h, double margin) {
    cairo_move_to(cr, w / 2, margin);
    cairo_line_to(cr, w - margin, h - margin);
    // The notch rises 27% of the inset height: h = 32 and margin = 3.5 put it at 28.5 - 6.75 =
    // 21.75.
    cairo_line_to(cr, w / 2, h - margin - (h - 2 * margin) * 0.27);
    cairo_line_to(cr, margin, h - margin);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Outer and inner corners alternate in steps of half a point, 36 degrees for five points.
        double a = -M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace gen
