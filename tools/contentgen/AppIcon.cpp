#include "AppIcon.h"

#include <algorithm>

#include "Draw.h"
#include "TankPainter.h"
#include "TerrainPainter.h"

namespace gen {

namespace {

// Of the icon's side: what a launcher's mask keeps for certain, and the tank within it.
constexpr double kSafeShare = 0.8;
constexpr double kTankShare = 0.8;
// The ground is drawn at its own scale on an icon this wide and scaled with it.
constexpr double kGroundWidth = 512.0;

}  // namespace

Canvas paintAppIcon(int size) {
    Canvas icon(size, size);
    cairo_t* cr = icon.cr();
    const double scale = size / kGroundWidth;
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, kGroundWidth, kGroundWidth);
    cairo_clip(cr);
    Canvas ground = paintGround();
    paintGroundPattern(cr, ground.surface());
    cairo_restore(cr);
    // A ring of darker ground draws the eye to the tank.
    const double centre = size / 2.0;
    cairo_pattern_t* shadow =
        cairo_pattern_create_radial(centre, centre, size * 0.2, centre, centre, size * 0.75);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, shadow);
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);

    Canvas tank = paintTank(playerSkin(0), 3, 1);
    const double fit = size * kSafeShare * kTankShare / std::max(tank.width(), tank.height());
    cairo_save(cr);
    cairo_translate(cr, centre, centre);
    // Turned a little, as if it were driving into the picture.
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, tank.surface(), -tank.width() / 2.0, -tank.height() / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    return icon;
}

bool writeAppIcons(const std::string& folder) {
    bool ok = paintAppIcon(192).writePng(folder + "/icon-192.png");
    return paintAppIcon(512).writePng(folder + "/icon-512.png") && ok;
}

}  // namespace gen
