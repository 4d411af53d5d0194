/*
 * Paints the things a player picks up, the ammunition badges and the infinity sign, each on its
 * own small canvas. The helpers at the top either leave a path for the caller to paint or draw a
 * finished part, such as a shell or a badge. Painters layer these parts from back to front with
 * fixed pixel coordinates. The frame and kind arguments index tables directly, so they must stay
 * within the ranges given in the header.
 */
#include "PickupPainter.h"

#include <cmath>

#include "Draw.h"

namespace gen {

namespace {

void hexagonPath(cairo_t* cr, double cx, double cy, double r) {
    // Starts a separate figure, so no line is drawn from an earlier point. The corners begin at
    // the top and go round in steps of 60 degrees: radius 20 around (30, 30) spans y 10 to 50.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = -M_PI / 2 + i * M_PI / 3;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Strokes in whatever colour the caller has set. The line width, cap and join it sets stay in
// force afterwards.
void chevron(cairo_t* cr, double cx, double cy, double w, double h, double lineWidth) {
    cairo_move_to(cr, cx - w / 2, cy + h / 2);
    cairo_line_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void shellIcon(cairo_t* cr, double cx, double top, double w, double h, Rgb tip) {
    cairo_move_to(cr, cx - w / 2, top + h);
    // The nose takes up the first 0.7 w of the height, and below it the sides are straight. For w
    // 22, h 56 and top 16 they begin at y 31.4, and the casing band runs from 50.72 to 72.
    cairo_line_to(cr, cx - w / 2, top + w * 0.7);
    cairo_curve_to(cr, cx - w / 2, top + w * 0.2, cx - w * 0.2, top, cx, top);
    cairo_curve_to(cr, cx + w * 0.2, top, cx + w / 2, top + w * 0.2, cx + w / 2, top + w * 0.7);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
    fillGradientOutlined(cr, top, top + h, shade(tip, 0.35), shade(tip, -0.2), 3);
    // Brass casing band at the base.
    cairo_rectangle(cr, cx - w / 2, top + h * 0.62, w, h * 0.38);
    fillGradientOutlined(cr, top + h * 0.62, top + h, hex(0xf0c75a), hex(0xb5862a), 3);
    cairo_rectangle(cr, cx - w * 0.28, top + h * 0.12, w * 0.14, h * 0.42);
    setColor(cr, pal::white, 0.55);
    cairo_fill(cr);
}

void badge(cairo_t* cr, double size, Rgb colour) {
    const double c = size / 2;
    // The 3 pixel margin leaves room for the outer half of the 3.5 wide outline, which would
    // otherwise be cut off at the canvas edge.
    cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
    fillGradientOutlined(cr, 0, size, shade(colour, 0.25), shade(colour, -0.3), 3.5);
    cairo_arc(cr, c, c, c - 9, 0, 2 * M_PI);
    setColor(cr, pal::white, 0.18);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

Canvas paintPowerPickup() {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    glow(cr, 30, 30, 30, pal::cyan, 0.6);
    hexagonPath(cr, 30, 30, 20);
    fillGradientOutlined(cr, 10, 50, hex(0xb8f6ff), hex(0x2a9ec8), 3);
    hexagonPath(cr, 30, 30, 12);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
    setColor(cr, pal::white);
    chevron(cr, 30, 29, 16, 10, 4.5);
    return c;
}

Canvas paintHealthPack() {
    Canvas c(60, 56);
    cairo_t* cr = c.cr();
    // The handle comes first so that the box, which starts at y 10, covers its lower part.
    roundedRect(cr, 17, 4, 26, 10, 4);
    fillOutlined(cr, pal::steelDark, 3);
    roundedRect(cr, 5, 10, 50, 40, 8);
    fillGradientOutlined(cr, 10, 50, pal::white, hex(0xcfd6de), 3);
    // The two bars form one path and are painted together as a cross. Both are centred on (30,
    // 30), the middle of the box.
    cairo_rectangle(cr, 24, 17, 12, 26);
    cairo_rectangle(cr, 17, 24, 26, 12);
    fillOutlined(cr, pal::red, 2.5);
    return c;
}

Canvas paintCoinCrate() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    roundedRect(cr, 7, 9, 52, 52, 4);
    setColor(cr, pal::ink, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, 54, 54, 4);
    fillGradientOutlined(cr, 4, 58, hex(0xc98b4a), hex(0x8e5a2c), 3);
    // Planks and the cross brace.
    setColor(cr, hex(0x6e4322));
    cairo_set_line_width(cr, 2);
    for (double y : {17.0, 31.0, 45.0}) {
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 56, y);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 52, 52);
    setColor(cr, hex(0xa46c36));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    // Steel corner caps.
    for (double x : {4.0, 46.0}) {
        for (double y : {4.0, 46.0}) {
            roundedRect(cr, x, y, 12, 12, 3);
            fillOutlined(cr, pal::steel, 2);
        }
    }
    // cairo_arc joins its start to any current point with a line, so the path is emptied first to
    // keep a stray edge off the coin.
    cairo_new_path(cr);
    cairo_arc(cr, 31, 31, 10, 0, 2 * M_PI);
    fillOutlined(cr, pal::gold, 2.5);
    starPath(cr, 31, 31, 6, 2.6, 5);
    setColor(cr, hex(0xfff3b0));
    cairo_fill(cr);
    return c;
}

Canvas paintCoin(int frame) {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    static const double widths[3] = {1.0, 0.55, 0.16};
    const double squeeze = widths[frame - 1];
    // Face, inner ring and star, all squeezed sideways as the coin turns.
    auto squeezed = [&](auto path) {
        cairo_save(cr);
        // The path survives the restore while the scaling does not. The shape is therefore
        // narrowed but its outline is stroked at full, even width; stroking under the scale would
        // thin it at the sides. The face is 26 pixels from centre to side in frame 1, 14.3 in
        // frame 2 and 4.16 in frame 3.
        cairo_translate(cr, 30, 30);
        cairo_scale(cr, squeeze, 1);
        path();
        cairo_restore(cr);
    };
    squeezed([&] { cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI); });
    fillGradientOutlined(cr, 4, 56, hex(0xffe27a), hex(0xd89a14), 3.5);
    // Edge on, the ring would be under 3 pixels from centre to side, so only the face is drawn.
    if (frame == 3)
        return c;
    squeezed([&] { cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI); });
    setColor(cr, hex(0xc98a10));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    squeezed([&] { starPath(cr, 0, 0, 12, 5, 5); });
    setColor(cr, hex(0xfff6c8));
    cairo_fill(cr);
    return c;
}

Canvas paintAmmoIcon(int kind) {
    static const Rgb badges[4] = {pal::steelDark, pal::red, pal::green, pal::purple};
    Canvas c(88, 88);
    cairo_t* cr = c.cr();
    badge(cr, 88, badges[kind]);
    switch (kind) {
        case 0:
            shellIcon(cr, 44, 16, 22, 56, pal::steel);
            break;
        case 1: {
            cairo_arc(cr, 44, 50, 20, 0, 2 * M_PI);
            fillGradientOutlined(cr, 30, 70, hex(0x6a707c), pal::ink, 3);
            roundedRect(cr, 38, 24, 12, 10, 2);
            fillOutlined(cr, pal::steel, 2.5);
            cairo_move_to(cr, 44, 24);
            // The fuse ends at (56, 14), where the spark is then drawn over its tip.
            cairo_curve_to(cr, 46, 18, 54, 20, 56, 14);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            starPath(cr, 57, 13, 7, 3, 6);
            fillOutlined(cr, pal::yellow, 1.5);
            glow(cr, 37, 43, 7, pal::white, 0.5);
            break;
        }
        case 2:
            // The shells span x 23 to 41 and 47 to 65, evenly about the badge centre at 44.
            shellIcon(cr, 32, 18, 18, 50, pal::green);
            shellIcon(cr, 56, 18, 18, 50, pal::green);
            break;
        default: {
            cairo_move_to(cr, 50, 12);
            cairo_line_to(cr, 28, 48);
            cairo_line_to(cr, 42, 48);
            cairo_line_to(cr, 36, 76);
            cairo_line_to(cr, 60, 38);
            cairo_line_to(cr, 46, 38);
            cairo_close_path(cr);
            fillGradientOutlined(cr, 12, 76, pal::white, pal::cyan, 3);
            break;
        }
    }
    return c;
}

Canvas paintInfinity() {
    Canvas c(84, 48);
    cairo_t* cr = c.cr();
    auto loop = [&] {
        cairo_move_to(cr, 42, 24);
        // The control points either side of the crossing lie on one line through (42, 24), so the
        // strokes pass through it without a kink.
        cairo_curve_to(cr, 54, 6, 76, 6, 76, 24);
        cairo_curve_to(cr, 76, 42, 54, 42, 42, 24);
        cairo_curve_to(cr, 30, 6, 8, 6, 8, 24);
        cairo_curve_to(cr, 8, 42, 30, 42, 42, 24);
    };
    loop();
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    // Stroking clears the path, hence the second call. The 7 wide line over the 13 wide one leaves
    // 3 pixels of ink on each side.
    loop();
    setColor(cr, pal::yellow);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    return c;
}

}  // namespace gen
