/*
 * Draws the interface's symbols as vector shapes, so one set of proportions serves any size.
 * drawIcon is the entry: it isolates the caller's Cairo state, clears the path and hands over to
 * one function per symbol, or draws the star itself. Those functions place points as fractions of
 * the size s around the centre (cx, cy), with y growing downwards. They add a path, then call
 * finish for solid shapes or thickLine for strokes; both use the path up, so the next shape starts
 * afresh. Later shapes cover earlier ones, which makes the drawing order part of the picture.
 */
#include "Icons.h"

#include <cmath>
#include <initializer_list>

#include "Draw.h"

namespace gen {

namespace {

// Every icon is built as a path and then given the same outline and fill.
void finish(cairo_t* cr, double s, Rgb fill = pal::white) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.09);
    // The stroke straddles the path and the fill then covers its inner half. At s = 100 the line
    // is 9 wide and 4.5 of it stays visible outside the shape. Preserving the path is what leaves
    // something to fill.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// A thick stroked line drawn as outline-then-fill, for arrows and bars.
void thickLine(cairo_t* cr, double s, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    // The extra width shows as a border of s * 0.045 on both sides, the same weight finish leaves
    // around solid shapes.
    cairo_set_line_width(cr, width + s * 0.09);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    // Starts a separate triangle, so no line runs to it from an earlier point. The caller still
    // has to paint it.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 3; ++i) {
        // Three corners 120 degrees apart on a circle of radius size; the first is the tip, so
        // angle is the pointing direction: 0 is right, M_PI left, -M_PI / 2 up.
        double a = angle + i * 2 * M_PI / 3;
        cairo_line_to(cr, x + size * std::cos(a), y + size * std::sin(a));
    }
    cairo_close_path(cr);
}

void back(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.1, cy);
    thickLine(cr, s, s * 0.16);
    // Drawn after the shaft to hide its end. At s = 100 the head spans 41 to 2 left of cx, and the
    // shaft's line ends 10 left of it, under the head.
    arrowHead(cr, cx - s * 0.15, cy, M_PI, s * 0.26);
    finish(cr, s);
}

void replay(cairo_t* cr, double cx, double cy, double s) {
    // Sweeps 288 degrees clockwise on screen, from -27 to 261, leaving the gap at the upper right.
    // The head sits on the arc's starting end.
    cairo_arc(cr, cx, cy, s * 0.28, -M_PI * 0.15, M_PI * 1.45);
    thickLine(cr, s, s * 0.13);
    double a = -M_PI * 0.15;
    arrowHead(cr, cx + s * 0.28 * std::cos(a), cy + s * 0.28 * std::sin(a) - s * 0.02,
              -M_PI / 2 + 0.3, s * 0.17);
    finish(cr, s);
}

void play(cairo_t* cr, double cx, double cy, double s) {
    arrowHead(cr, cx + s * 0.06, cy, 0, s * 0.34);
    finish(cr, s);
}

void share(cairo_t* cr, double cx, double cy, double s) {
    const double pts[3][2] = {
        {cx - s * 0.22, cy}, {cx + s * 0.2, cy - s * 0.22}, {cx + s * 0.2, cy + s * 0.22}};
    // One stroke runs through the left point, pts[0], to join both arms without a seam; the discs
    // then cover its ends and the bend.
    cairo_move_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    thickLine(cr, s, s * 0.07);
    for (const auto& p : pts) {
        cairo_arc(cr, p[0], p[1], s * 0.11, 0, 2 * M_PI);
        finish(cr, s);
    }
}

void trophy(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.26, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.26, cy + s * 0.05, cx + s * 0.1, cy + s * 0.1, cx + s * 0.05,
                   cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.34);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.34);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.24);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.24);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.26, cy + s * 0.05, cx - s * 0.26,
                   cy - s * 0.3);
    cairo_close_path(cr);
    finish(cr, s, pal::yellow);
    cairo_arc(cr, cx - s * 0.26, cy - s * 0.14, s * 0.12, M_PI / 2, 3 * M_PI / 2);
    // Without this break cairo_arc would draw a straight line from the left handle's end to the
    // right handle's start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.26, cy - s * 0.14, s * 0.12, -M_PI / 2, M_PI / 2);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
}

void pencil(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The parts below are laid out upright with the point at the bottom; this eighth of a turn
    // clockwise swings the point to the lower left.
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, -s * 0.1, -s * 0.34, s * 0.2, s * 0.5);
    finish(cr, s, pal::yellow);
    cairo_move_to(cr, -s * 0.1, s * 0.16);
    cairo_line_to(cr, s * 0.1, s * 0.16);
    cairo_line_to(cr, 0, s * 0.36);
    cairo_close_path(cr);
    finish(cr, s, pal::cream);
    cairo_rectangle(cr, -s * 0.1, -s * 0.34, s * 0.2, s * 0.1);
    finish(cr, s, hex(0xf08a9a));
    cairo_restore(cr);
}

void plusMinus(cairo_t* cr, double cx, double cy, double s, bool plus) {
    cairo_move_to(cr, cx - s * 0.24, cy);
    cairo_line_to(cr, cx + s * 0.24, cy);
    if (plus) {
        // Both bars go into one path, so all the ink is laid before any white and no outline cuts
        // through the crossing.
        cairo_move_to(cr, cx, cy - s * 0.24);
        cairo_line_to(cr, cx, cy + s * 0.24);
    }
    thickLine(cr, s, s * 0.14);
}

void pause(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.2, cy - s * 0.25, s * 0.14, s * 0.5, s * 0.03);
    roundedRect(cr, cx + s * 0.06, cy - s * 0.25, s * 0.14, s * 0.5, s * 0.03);
    finish(cr, s);
}

void dash(cairo_t* cr, double cx, double cy, double s) {
    // Gives two upward chevrons, s * 0.24 apart: the first has its tip at -0.2 and its ends at 0,
    // the second at 0.04 and 0.24.
    for (double dy : {-0.14, 0.1}) {
        cairo_move_to(cr, cx - s * 0.22, cy + s * (dy + 0.14));
        cairo_line_to(cr, cx, cy + s * (dy - 0.06));
        cairo_line_to(cr, cx + s * 0.22, cy + s * (dy + 0.14));
        thickLine(cr, s, s * 0.11);
    }
}

void crosshair(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy, s * 0.24, 0, 2 * M_PI);
    thickLine(cr, s, s * 0.07);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        // The ticks run from 0.12 to 0.36, crossing the ring at 0.24 halfway along.
        cairo_move_to(cr, cx + s * 0.12 * std::cos(a), cy + s * 0.12 * std::sin(a));
        cairo_line_to(cr, cx + s * 0.36 * std::cos(a), cy + s * 0.36 * std::sin(a));
        thickLine(cr, s, s * 0.07);
    }
    // The dot comes last because the ticks' round, inked ends reach in to about s * 0.04 and would
    // otherwise cover its edge.
    cairo_arc(cr, cx, cy, s * 0.05, 0, 2 * M_PI);
    finish(cr, s);
}

void tank(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.3, cy - s * 0.26, s * 0.16, s * 0.56, s * 0.05);
    finish(cr, s);
    roundedRect(cr, cx + s * 0.14, cy - s * 0.26, s * 0.16, s * 0.56, s * 0.05);
    finish(cr, s);
    // The hull overlaps the inner edge of both tracks by s * 0.02, so it has to follow them;
    // likewise the turret below covers the barrel's base.
    roundedRect(cr, cx - s * 0.16, cy - s * 0.2, s * 0.32, s * 0.46, s * 0.05);
    finish(cr, s, pal::cream);
    cairo_rectangle(cr, cx - s * 0.045, cy - s * 0.4, s * 0.09, s * 0.4);
    finish(cr, s);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.13, 0, 2 * M_PI);
    finish(cr, s);
}

void shell(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.34);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.12);
    // The second control point coincides with the end point, which draws the side smoothly into
    // the tip; the next curve mirrors it.
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.3, cx, cy - s * 0.38, cx, cy - s * 0.38);
    cairo_curve_to(cr, cx, cy - s * 0.38, cx + s * 0.12, cy - s * 0.3, cx + s * 0.12,
                   cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.34);
    cairo_close_path(cr);
    finish(cr, s, pal::yellow);
    // Lies over the bottom of the finished body with the same width, so the two outlines line up.
    cairo_rectangle(cr, cx - s * 0.12, cy + s * 0.12, s * 0.24, s * 0.22);
    finish(cr, s, pal::orange);
}

void home(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.22, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.02);
    cairo_close_path(cr);
    finish(cr, s);
    cairo_rectangle(cr, cx - s * 0.07, cy + s * 0.08, s * 0.14, s * 0.22);
    setColor(cr, pal::ink);
    cairo_fill(cr);
}

void cross(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.2);
    cairo_move_to(cr, cx + s * 0.2, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.2);
    thickLine(cr, s, s * 0.14);
}

void skull(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - s * 0.06, s * 0.26, 0, 2 * M_PI);
    finish(cr, s);
    // The jaw starts at 0.1 while the head reaches down to 0.2, so it overlaps the head and its
    // upper outline stays visible.
    roundedRect(cr, cx - s * 0.15, cy + s * 0.1, s * 0.3, s * 0.2, s * 0.04);
    finish(cr, s);
    for (double ex : {-0.1, 0.1}) {
        cairo_arc(cr, cx + s * ex, cy - s * 0.06, s * 0.07, 0, 2 * M_PI);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
}

void podium(cairo_t* cr, double cx, double cy, double s) {
    // Left edge, right edge and top of the steps, as fractions of s. All stand on 0.32, so a
    // smaller top means a taller step: the middle one is 0.32 + 0.12 = 0.44 high.
    const double steps[3][3] = {{-0.33, -0.11, 0.1}, {-0.11, 0.11, -0.12}, {0.11, 0.33, 0.0}};
    for (const auto& st : steps) {
        cairo_rectangle(cr, cx + s * st[0], cy + s * st[2], s * (st[1] - st[0]),
                        s * (0.32 - st[2]));
        // Only the middle step's top, -0.12, passes the test and turns yellow; moving the tops can
        // change which step is picked out.
        finish(cr, s, st[2] < -0.1 ? pal::yellow : pal::cream);
    }
    starPath(cr, cx, cy - s * 0.27, s * 0.12, s * 0.05, 5);
    finish(cr, s, pal::yellow);
}

// A loudspeaker struck through: the sound is off.
void muted(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.18, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.34, cy + s * 0.1);
    cairo_close_path(cr);
    finish(cr, s);
    cairo_move_to(cr, cx + s * 0.13, cy - s * 0.13);
    cairo_line_to(cr, cx + s * 0.35, cy + s * 0.13);
    cairo_move_to(cr, cx + s * 0.35, cy - s * 0.13);
    cairo_line_to(cr, cx + s * 0.13, cy + s * 0.13);
    thickLine(cr, s, s * 0.09);
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    cairo_save(cr);
    // Cairo's save and restore do not cover the path, so leftovers must be dropped here or they
    // would be painted with the icon. A path the caller was building is lost.
    cairo_new_path(cr);
    switch (icon) {
        case Icon::Back:
            back(cr, cx, cy, s);
            break;
        case Icon::Replay:
            replay(cr, cx, cy, s);
            break;
        case Icon::Play:
            play(cr, cx, cy, s);
            break;
        case Icon::Share:
            share(cr, cx, cy, s);
            break;
        case Icon::Star:
            // A star with its point up reaches 0.36 above its centre but only about 0.29 below it;
            // moving it down by 0.03, near half the difference, balances it around cy.
            starPath(cr, cx, cy + s * 0.03, s * 0.36, s * 0.16, 5);
            finish(cr, s, pal::yellow);
            break;
        case Icon::Trophy:
            trophy(cr, cx, cy, s);
            break;
        case Icon::Pencil:
            pencil(cr, cx, cy, s);
            break;
        case Icon::Plus:
            plusMinus(cr, cx, cy, s, true);
            break;
        case Icon::Minus:
            plusMinus(cr, cx, cy, s, false);
            break;
        case Icon::Pause:
            pause(cr, cx, cy, s);
            break;
        case Icon::Dash:
            dash(cr, cx, cy, s);
            break;
        case Icon::Crosshair:
            crosshair(cr, cx, cy, s);
            break;
        case Icon::Tank:
            tank(cr, cx, cy, s);
            break;
        case Icon::Shell:
            shell(cr, cx, cy, s);
            break;
        case Icon::Home:
            home(cr, cx, cy, s);
            break;
        case Icon::Cross:
            cross(cr, cx, cy, s);
            break;
        case Icon::Skull:
            skull(cr, cx, cy, s);
            break;
        case Icon::Podium:
            podium(cr, cx, cy, s);
            break;
        case Icon::Muted:
            muted(cr, cx, cy, s);
            break;
    }
    cairo_restore(cr);
}

}  // namespace gen
