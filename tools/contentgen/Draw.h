#pragma once

#include <cairo.h>

#include "Color.h"

namespace gen {

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path and strokes it in ink, keeping outlines crisp and of one weight.
void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth, Rgb outline = pal::ink,
                  double fillAlpha = 1.0);
// Fills the current path with a vertical gradient (top colour to bottom colour) and outlines it.
void fillGradientOutlined(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double lineWidth,
                          Rgb outline = pal::ink);
// A soft round shadow or glow: a radial gradient from colour to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// An arrowhead pointing up with a notched tail, filling a w x h box inset by margin.
void arrowheadPath(cairo_t* cr, double w, double h, double margin);
// A regular star polygon path centred on (cx, cy), first point up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

}  // namespace gen
