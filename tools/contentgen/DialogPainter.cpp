#include "DialogPainter.h"

#include <cmath>

#include "Draw.h"
#include "TankPainter.h"
#include "UiKit.h"

namespace gen {

Canvas paintRatePad(const Font& font) {
    Canvas c(720, 470);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 4, 712, 462, 30);
    fillGradientOutlined(cr, 4, 466, pal::cream, hex(0xe2d7ba), 6);
    drawWord(cr, font, "ENJOYING KORVANE?", 360, 70, 46);
    for (int i = 0; i < 5; ++i) {
        starPath(cr, 200 + i * 80, 165, 34, 15, 5);
        fillOutlined(cr, pal::yellow, 4);
    }
    // The rate button (100 high) is centred 170 above the bottom, so its top edge lies 250 from
    // the top; the caption's letters, descenders too, end some ten pixels above it.
    drawTextCentred(cr, font, "Rate the game and help it grow!", 360, 228,
                    {28, pal::panelLight, 0, pal::ink});
    // Two tanks flank the button.
    for (int side = -1; side <= 1; side += 2) {
        Canvas tank = paintTank(playerSkin(side < 0 ? 3 : 6), 4, 1);
        cairo_save(cr);
        cairo_translate(cr, 360 + side * 240, 300);
        cairo_rotate(cr, side * 0.35);
        cairo_set_source_surface(cr, tank.surface(), -tank.width() / 2.0, -tank.height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return c;
}

Canvas paintKillPad() {
    // Nine-slice with 27-pixel caps: the corners and the border live inside them.
    return paintPanel(56, 56, hex(0x3a1418), pal::gold, 20, 0.85);
}

}  // namespace gen
