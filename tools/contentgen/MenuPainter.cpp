/*
 * Paints the title, mode buttons, score boards, banner, stamp and medals of the menus with cairo.
 * Each public painter makes a canvas of fixed size, draws on it from back to front and returns it,
 * so the order of the drawing calls decides what covers what. Some pictures are built from others:
 * the result board pastes in a finished banner, and the mode button a finished tank. Coordinates
 * are pixels with y running down from the top.
 */
#include "MenuPainter.h"

#include <cmath>

#include "Draw.h"
#include "Icons.h"
#include "TankPainter.h"
#include "UiKit.h"

namespace gen {

namespace {

// Leaves the outline of the text as the current path and paints nothing, so the caller can fill,
// stroke or clip with it. Any path left over is dropped first, or it would be painted along with
// the letters.
void letters(cairo_t* cr, const Font& font, const std::string& text, double x, double baseline,
             double size) {
    font.select(cr, size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
}

void boardFrame(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 28);
    fillGradientOutlined(cr, 4, h - 4, pal::cream, hex(0xe2d7ba), 6);
    roundedRect(cr, 16, 16, w - 32, h - 32, 18);
    setColor(cr, hex(0xbfb393));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

Canvas paintTitle(const Font& font) {
    Canvas c(1200, 320);
    cairo_t* cr = c.cr();
    const std::string title = "KORVANE";
    const double size = 210;
    font.select(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title.c_str(), &ext);
    // Centres the inked shape rather than the pen position: x_bearing is the gap between the pen
    // and the first ink, so it is taken off again. The extents hold only for the font and size
    // selected just before.
    const double x = (1200 - ext.width) / 2 - ext.x_bearing, base = 232;
    // A tread band behind the word.
    roundedRect(cr, 70, 196, 1060, 70, 35);
    fillOutlined(cr, pal::track, 6);
    for (double tx = 100; tx < 1110; tx += 30) {
        cairo_rectangle(cr, tx, 206, 14, 50);
        setColor(cr, pal::trackLight);
        cairo_fill(cr);
    }
    // Extruded letters: a dark block, then the face in a warm gradient with a heavy outline.
    for (int depth = 14; depth > 0; depth -= 2) {
        // Runs from depth 14 down to 2, so nearer copies cover farther ones. The farthest sits 5.6
        // right and 14 down from the face.
        letters(cr, font, title, x + depth * 0.4, base + depth, size);
        setColor(cr, shade(pal::orangeDark, -0.35));
        cairo_fill(cr);
    }
    letters(cr, font, title, x, base, size);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke is centred on the letter edge, 8 pixels to each side. Keeping the path lets the
    // gradient fill that follows cover the inner half, which leaves the outer 8 as the outline.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - ext.height, 0, base);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::yellow.r, pal::yellow.g, pal::yellow.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, pal::orange.r, pal::orange.g, pal::orange.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::orangeDark.r, pal::orangeDark.g, pal::orangeDark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A highlight across the upper half of every letter.
    cairo_save(cr);
    // The fill consumed the path, so the letters are built again to serve as a clip. The restore
    // below lifts that clip.
    letters(cr, font, title, x, base, size);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, base - ext.height, 1200, ext.height * 0.28);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

Canvas paintModeButton(const Font& font, const std::string& word, Rgb colour, bool arena) {
    Canvas c = paintSlabButton(420, 170, colour, 36);
    cairo_t* cr = c.cr();
    Canvas tank = paintTank(arena ? playerSkin(4) : playerSkin(0), 3, 1);
    cairo_save(cr);
    cairo_translate(cr, 74, 80);
    cairo_rotate(cr, arena ? 0.5 : -0.5);
    // With the origin moved to the tank's place, offsetting the picture by half its size makes it
    // turn about its own centre. The restore keeps the word that follows upright.
    cairo_set_source_surface(cr, tank.surface(), -tank.width() / 2.0, -tank.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    drawWord(cr, font, word, 262, 78, 54);
    return c;
}

Canvas paintHomeScoreBoard() {
    Canvas c(560, 170);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, 554, 164, 22);
    fillOutlined(cr, pal::panel, 5, pal::ink, 0.88);
    // Numbers go at x 170 and 400, 115 and 55 above the bottom: icons sit left of them.
    drawIcon(cr, Icon::Crosshair, 90, 55, 64);
    // The canvas is 170 high and y runs down, so 115 above the bottom is y 55 and 55 above it is y
    // 115.
    drawIcon(cr, Icon::Skull, 90, 115, 64);
    drawIcon(cr, Icon::Podium, 320, 55, 60);
    drawIcon(cr, Icon::Podium, 320, 115, 60);
    return c;
}

Canvas paintModeBanner(const Font& font, const std::string& title, Rgb colour) {
    Canvas c(500, 100);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 10, 20);
    cairo_line_to(cr, 490, 20);
    // Both ends are notched 20 pixels inwards at y 55, halfway between the edges at 20 and 90,
    // which is also where the word is centred.
    cairo_line_to(cr, 470, 55);
    cairo_line_to(cr, 490, 90);
    cairo_line_to(cr, 10, 90);
    cairo_line_to(cr, 30, 55);
    cairo_close_path(cr);
    fillGradientOutlined(cr, 20, 90, shade(colour, 0.2), shade(colour, -0.2), 5);
    drawWord(cr, font, title, 250, 55, 40);
    return c;
}

Canvas paintResultBoard(const Font& font, const std::string& title) {
    const double w = 900, h = 520;
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    boardFrame(cr, w, h);
    Canvas banner = paintModeBanner(font, title, pal::orange);
    // For the 500 wide banner this gives x = (900 - 500) / 2 = 200.
    cairo_set_source_surface(cr, banner.surface(), (w - banner.width()) / 2, 10);
    cairo_paint(cr);
    // Rows for kills (190 above the bottom) and deaths (90 above), with the rank column.
    drawIcon(cr, Icon::Crosshair, 250, h - 190, 70);
    drawIcon(cr, Icon::Skull, 250, h - 90, 70);
    drawIcon(cr, Icon::Podium, w - 280, h - 190, 64);
    drawIcon(cr, Icon::Podium, w - 280, h - 90, 64);
    // The divider lies at y 380, midway between the icon rows at 330 and 430.
    cairo_move_to(cr, 60, h - 140);
    cairo_line_to(cr, w - 60, h - 140);
    setColor(cr, hex(0xbfb393));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawTextCentred(cr, font, "TIME", w / 2 - 330, 190, {28, pal::panelLight, 0, pal::ink});
    return c;
}

Canvas paintStatIcon(int which) {
    Canvas c(76, 76);
    static const Icon icons[3] = {Icon::Crosshair, Icon::Skull, Icon::Podium};
    static const Rgb colours[3] = {pal::red, pal::steelDark, pal::purple};
    cairo_t* cr = c.cr();
    cairo_arc(cr, 38, 38, 34, 0, 2 * M_PI);
    // Indexes both tables unchecked, so it must be 0 to 2.
    fillOutlined(cr, colours[which], 4);
    drawIcon(cr, icons[which], 38, 38, 54);
    return c;
}

Canvas paintStamp(const Font& font, const std::string& word, Rgb colour) {
    Canvas c(340, 150);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 170, 75);
    // Moving the origin to the centre first makes everything below tilt about it, by roughly 7
    // degrees anticlockwise. The tilted frame reaches about 155 pixels sideways and 68 up or down,
    // so with its stroke it still fits the 340 x 150 canvas.
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -150, -50, 300, 100, 16);
    setColor(cr, pal::white, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, colour);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, -138, -38, 276, 76, 10);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawTextCentred(cr, font, word, 0, 0, {50, colour, 0, pal::ink});
    return c;
}

Canvas paintMedal(int grade) {
    static const Rgb metals[3] = {pal::bronze, pal::silver, pal::gold};
    // The grade must be 1 to 3, as it is used unchecked as a one-based index.
    const Rgb metal = metals[grade - 1];
    // Drawn on a 110 x 140 layout and scaled down: the stage buttons wear it in a corner.
    constexpr double scale = 0.7;
    Canvas c(static_cast<int>(110 * scale), static_cast<int>(140 * scale));
    cairo_t* cr = c.cr();
    cairo_scale(cr, scale, scale);
    // Ribbon, then the disc with one star per grade.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 55 + side * 6, 6);
        // The side mirrors the strip about x 55. The strips cross at the bottom, from 37 to 63 and
        // from 47 to 73, and the disc drawn later, whose top is at y 50, covers those ends.
        cairo_line_to(cr, 55 + side * 34, 6);
        cairo_line_to(cr, 55 + side * 18, 70);
        cairo_line_to(cr, 55 + side * -8, 70);
        cairo_close_path(cr);
        fillOutlined(cr, side < 0 ? pal::blue : pal::red, 4);
    }
    cairo_arc(cr, 55, 92, 42, 0, 2 * M_PI);
    fillGradientOutlined(cr, 50, 134, shade(metal, 0.4), shade(metal, -0.3), 5);
    cairo_arc(cr, 55, 92, 31, 0, 2 * M_PI);
    setColor(cr, shade(metal, -0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < grade; ++i) {
        // Spreads the stars 20 apart around x 55: one sits at 55, two at 45 and 65, three at 35,
        // 55 and 75. A lone star is drawn larger.
        double x = 55 + (i - (grade - 1) / 2.0) * 20;
        starPath(cr, x, 93, grade == 1 ? 16 : 11, grade == 1 ? 7 : 4.8, 5);
        fillOutlined(cr, pal::white, 2.5);
    }
    return c;
}

}  // namespace gen
