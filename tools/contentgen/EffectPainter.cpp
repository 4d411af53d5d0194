/*
 * Paints projectiles and the frames of short effects, each on a new canvas of fixed or level-based
 * size. Later layers cover earlier ones, so glows and smoke come first and bright cores last. The
 * animated painters turn their 1-based frame number into a progress value or per-frame sizes, from
 * which radii, widths and opacity follow. Random variation restarts from a constant seed on each
 * call, so the frames of one effect share their layout.
 */
#include "EffectPainter.h"

#include <cmath>

#include "Draw.h"
#include "Rng.h"

namespace gen {

namespace {

void shellPath(cairo_t* cr, double x, double y, double w, double h) {
    // A round-nosed shell, nose up.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    // From pi to 2 pi the arc passes over the top, because y grows downwards; its radius of w / 2
    // meets both straight sides.
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

void paintShell(Canvas& c, Rgb core, Rgb rim, double lineWidth) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A hot shot: a glow of its colour, a white-hot nose fading into the colour, a dark rim.
    glow(cr, w / 2, h * 0.5, w * 0.5, core, 0.9);
    // The body leaves 18% of the width free on each side for the glow and 2 pixels at top and
    // bottom for the rim.
    shellPath(cr, w * 0.18, 2, w * 0.64, h - 4);
    fillGradientOutlined(cr, 2, h - 2, shade(core, 0.85), core, lineWidth, rim);
    cairo_rectangle(cr, w * 0.36, h * 0.3, w * 0.12, h * 0.4);
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
}

}  // namespace

// The level must be 1 to 5, as it indexes the colour table at level - 1. The canvas grows with it,
// from 12 x 21 at level 1 to 20 x 33 at level 5.
Canvas paintTankBullet(int level) {
    static const Rgb cores[5] = {pal::yellow, pal::orange, pal::red, pal::cyan, hex(0xd98cff)};
    Canvas c(10 + 2 * level, 18 + 3 * level);
    paintShell(c, cores[level - 1], shade(cores[level - 1], -0.45), 1.6);
    return c;
}

Canvas paintBoomShell() {
    Canvas c(22, 28);
    cairo_t* cr = c.cr();
    // This glow lies behind the ball, which spans y 8 to 24; the last one, centred at y = 5, is
    // painted over its top edge.
    glow(cr, 11, 15, 12, pal::orange, 0.5);
    cairo_arc(cr, 11, 16, 8, 0, 2 * M_PI);
    fillGradientOutlined(cr, 8, 24, hex(0x5a5f6b), pal::ink, 1.8);
    cairo_rectangle(cr, 3, 14, 16, 4);
    setColor(cr, pal::red);
    cairo_fill(cr);
    glow(cr, 11, 5, 5, pal::yellow, 1.0);
    return c;
}

Canvas paintDoubleShell() {
    Canvas c(14, 24);
    paintShell(c, pal::green, pal::greenDark, 1.6);
    return c;
}

Canvas paintLaserBolt() {
    Canvas c(12, 48);
    cairo_t* cr = c.cr();
    // The gradient runs across the width and mirrors around x = 6: clear at both edges, cyan
    // further in, solid white in the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 12, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::purple.r, pal::purple.g, pal::purple.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, pal::cyan.r, pal::cyan.g, pal::cyan.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, pal::cyan.r, pal::cyan.g, pal::cyan.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::purple.r, pal::purple.g, pal::purple.b, 0);
    cairo_set_source(cr, p);
    roundedRect(cr, 0, 0, 12, 48, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c;
}

Canvas paintHitSpark(int frame) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    const double t = (frame - 1) / 3.0;  // 0 … 1 over the animation
    const double fade = 1.0 - 0.6 * t;
    glow(cr, 32, 32, 16 + 14 * t, pal::orange, 0.9 * fade);
    // The constant seed and the fixed order of draws, angle before length, keep each ray in its
    // place from frame to frame. An extra draw inside the loop would shift the rays after it.
    Rng rng(11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + rng.range(-0.2, 0.2);
        // The inner end moves from 6 to 20 while the outer end moves from 16 to 24, plus up to 6
        // at random, so rays fly outwards and shorten without leaving the 64-pixel canvas.
        double r0 = 6 + 14 * t, r1 = r0 + 10 + rng.range(0, 6) - 6 * t;
        cairo_move_to(cr, 32 + r0 * std::cos(a), 32 + r0 * std::sin(a));
        cairo_line_to(cr, 32 + r1 * std::cos(a), 32 + r1 * std::sin(a));
    }
    // Orange rays with white-hot cores.
    setColor(cr, pal::orange, fade);
    cairo_set_line_width(cr, 6 - 3 * t);
    // The path holds all eight rays and is kept here so that the narrower core follows exactly the
    // same lines.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xfff3b0), fade);
    cairo_set_line_width(cr, 2.5 - 1.2 * t);
    cairo_stroke(cr);
    starPath(cr, 32, 32, 13 - 6 * t, 5, 4);
    setColor(cr, pal::yellow, fade);
    cairo_fill_preserve(cr);
    setColor(cr, pal::white, fade);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

Canvas paintMuzzleFlash(int frame) {
    Canvas c(48, 60);
    cairo_t* cr = c.cr();
    // The comparisons count as 0 or 1, so frames 1, 2 and 3 have lengths 30, 40 and 22: the flash
    // peaks in the middle frame and then shrinks.
    const double len = 30 + 10 * (frame == 2) - 8 * (frame == 3);
    const double spread = 14 + 4 * (frame == 2);
    const double alpha = frame == 3 ? 0.6 : 1.0;
    glow(cr, 24, 44, 22, pal::orange, 0.6 * alpha);
    // An orange flame with a yellow core of the same shape, both rooted at the muzzle.
    const double scales[2][2] = {{1, 1}, {0.55, 0.6}};
    const Rgb colours[2] = {pal::orange, pal::yellow};
    for (int layer = 0; layer < 2; ++layer) {
        // Cairo does not keep the path in its saved state, so the scaled flame survives the
        // restore and is filled afterwards. In frame 2 the outer flame is 40 high and the core 0.6
        // of that, 24.
        cairo_save(cr);
        cairo_translate(cr, 24, 56);
        cairo_scale(cr, scales[layer][0], scales[layer][1]);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -spread, -8, -spread * 0.4, -len * 0.6, 0, -len);
        cairo_curve_to(cr, spread * 0.4, -len * 0.6, spread, -8, 0, 0);
        cairo_restore(cr);
        setColor(cr, colours[layer], alpha);
        cairo_fill(cr);
    }
    return c;
}

Canvas paintExplosion(int frame) {
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    const double t = (frame - 1) / 5.0;
    const double cx = 80, cy = 80;
    Rng rng(29);
    // Smoke grows and greys as the fire burns out.
    const double smokeAlpha = frame >= 3 ? 0.75 * (1.2 - t) : 0.0;
    // The loop also runs in frames 1 and 2, where the smoke is fully transparent. Its random draws
    // still have to happen, or the fire puffs below would get other angles than in later frames.
    for (int i = 0; i < 9; ++i) {
        double a = i * 2 * M_PI / 9 + rng.range(0, 0.6);
        double d = 22 + 36 * t, r = 18 + 14 * t + rng.range(0, 6);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r, 0, 2 * M_PI);
        setColor(cr, mix(hex(0x6b6460), hex(0x3a3838), t), smokeAlpha);
        cairo_fill(cr);
    }
    // The fire fades 1, 0.8, 0.6, 0.4 over frames 1 to 4, then 0.25 and 0.125 in frames 5 and 6.
    const double fire = frame <= 4 ? 1.0 - 0.2 * (frame - 1) : 0.25 * (7 - frame) / 2;
    // A quarter sine makes the fireball grow fast and then settle: 20 in frame 1, about 60 by
    // frame 4, and constant once t reaches 0.625.
    const double radius = 20 + 40 * std::sin(std::fmin(1.0, t * 1.6) * M_PI / 2);
    glow(cr, cx, cy, radius * 1.4, pal::orange, 0.8 * fire);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + rng.range(0, 0.5);
        double d = radius * 0.45;
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), radius * 0.5, 0, 2 * M_PI);
        setColor(cr, pal::orange, fire);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, radius * 0.6 * (1 - 0.5 * t), 0, 2 * M_PI);
    setColor(cr, pal::yellow, fire);
    cairo_fill(cr);
    glow(cr, cx, cy, radius * 0.45 * (1 - t), pal::white, fire);
    return c;
}

}  // namespace gen
