/*
 * Paints a tank from above in layers, each covering part of the one before: shadow, tracks, hull,
 * armour, guns, turret and turret marks. geometryFor() turns the level into measurements that both
 * the frame size functions and paintTank() use, so the picture and its contents grow together. The
 * level also decides which extra parts appear, while the look supplies the colours and, through
 * its hostile flag, other outlines and marks. All helpers draw in unscaled units; paintTank() sets
 * the scale once on the canvas.
 */
#include "TankPainter.h"

#include <cmath>

#include "Draw.h"

namespace gen {

namespace {

struct Geometry {
    double trackW, hullW, hullLen, turretR, barrelW, barrels;
};

// Measurements in unscaled units, growing in even steps from level 1. Level 1 has a hull of 30 by
// 60 and a turret radius of 12; level 5 has 38 by 80 and 19.2. From level 4 on there are two guns.
Geometry geometryFor(int level) {
    const double t = level - 1;
    return {12 + t, 30 + 2 * t, 60 + 5 * t, 12 + 1.8 * t, 6 + 0.6 * t, level >= 4 ? 2.0 : 1.0};
}

const TankLook kPlayerSkins[kPlayerSkinCount] = {
    {hex(0x6f9a3c), hex(0xf3d34a), hex(0x4c5a3a), false},  // 0 field olive
    {hex(0xd2a35a), hex(0x8a4f2a), hex(0x6a5a44), false},  // 1 desert
    {hex(0xd6e1e8), hex(0x3d8fe0), hex(0x6a7886), false},  // 2 arctic
    {hex(0x3f74c0), hex(0xffd84a), hex(0x33425e), false},  // 3 navy
    {hex(0xc8423c), hex(0xfdfcf7), hex(0x5a3434), false},  // 4 crimson
    {hex(0x8458c8), hex(0x58e0f0), hex(0x463a5e), false},  // 5 violet
    {hex(0xe8b52a), hex(0x1b1e27), hex(0x6e5a2a), false},  // 6 gold
};

const TankLook kEnemySkins[kEnemySkinCount] = {
    {hex(0x9a5a36), hex(0xe0463c), hex(0x4a3a32), true},  // 1 rust raider
    {hex(0x5f6c78), hex(0xe0463c), hex(0x3a4048), true},  // 2 slate trooper
    {hex(0x7d8a2a), hex(0xffd84a), hex(0x454a26), true},  // 3 toxic heavy
    {hex(0x3a3a4a), hex(0xff5a3c), hex(0x26262e), true},  // 4 obsidian hunter
    {hex(0x6e2233), hex(0xf2c230), hex(0x3a1e26), true},  // 5 warlord
};

// Only sets the path; the caller fills it. The chamfered form cuts 9 units off the front corners
// and 4 off the rear ones, so the front stays recognisable.
void hullPath(cairo_t* cr, double x, double y, double w, double h, bool chamfered) {
    if (!chamfered) {
        roundedRect(cr, x, y, w, h, 6);
        return;
    }
    const double c = 9;
    cairo_move_to(cr, x + c, y);
    cairo_line_to(cr, x + w - c, y);
    cairo_line_to(cr, x + w, y + c);
    cairo_line_to(cr, x + w, y + h - 4);
    cairo_line_to(cr, x + w - 4, y + h);
    cairo_line_to(cr, x + 4, y + h);
    cairo_line_to(cr, x, y + h - 4);
    cairo_line_to(cr, x, y + c);
    cairo_close_path(cr);
}

void paintTrack(cairo_t* cr, double x, double y, double w, double h, int frame) {
    roundedRect(cr, x, y, w, h, w * 0.35);
    fillOutlined(cr, pal::track, 2.5);
    // Tread links: the second frame shifts them by half a link, which reads as rolling.
    cairo_save(cr);
    // The clip keeps the links inside the track's rim, and the restore at the end lifts it again
    // for the parts drawn later.
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, w * 0.3);
    cairo_clip(cr);
    const double pitch = 7;
    // Links are 3 high and repeat every 7. Frame 2 starts 3.5 lower, and a second such shift would
    // give frame 1 again, so alternating the two loops without a jump. Any frame number other than
    // 2 draws the unshifted links.
    for (double ly = y + (frame == 2 ? pitch / 2 : 0); ly < y + h; ly += pitch) {
        cairo_rectangle(cr, x, ly, w, 3);
    }
    setColor(cr, pal::trackLight);
    cairo_fill(cr);
    // A strip in the track's base colour splits each link into a left and a right half.
    cairo_rectangle(cr, x + w * 0.42, y, w * 0.16, h);
    setColor(cr, pal::track);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintBarrel(cairo_t* cr, const TankLook& look, double cx, double top, double bottom,
                 double width, int level) {
    // The tube starts 4 below the tip because the muzzle, at least 6 high, covers its end. Its
    // lower end lies at the turret centre, where the turret painted later hides it.
    cairo_rectangle(cr, cx - width / 2, top + 4, width, bottom - top - 4);
    fillGradientOutlined(cr, top, bottom, shade(look.barrel, 0.25), look.barrel, 2.2);
    // Muzzle: a plain lip on light guns, a slotted brake from level 3.
    const double mw = width + (level >= 3 ? 5 : 3);
    const double mh = level >= 3 ? 9 : 6;
    roundedRect(cr, cx - mw / 2, top, mw, mh, 1.5);
    fillOutlined(cr, shade(look.barrel, -0.2), 2.2);
    if (level >= 3) {
        cairo_move_to(cr, cx - mw / 2, top + mh / 2);
        cairo_line_to(cr, cx + mw / 2, top + mh / 2);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Level 1 is a circle, level 2 a rounded box, level 3 an octagon, and higher levels are hexagons,
// stretched lengthwise at level 5. This only sets the path, so that the same outline can serve for
// filling and for clipping.
void turretPath(cairo_t* cr, double cx, double cy, double r, int level, bool hostile) {
    if (level == 1) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        return;
    }
    if (level == 2) {
        roundedRect(cr, cx - r, cy - r * 0.9, 2 * r, 2 * r * 0.95, r * 0.45);
        return;
    }
    const int sides = (level == 3) ? 8 : 6;
    const double stretch = (level == 5) ? 1.18 : 1.0;
    // Without a current point the first line_to acts as a move_to, so no stray line leads in from
    // an earlier shape.
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // Hostile turrets are turned by half a side. A player's hexagon has corners at 30, 90, 150
        // degrees and so on, with one pointing forward; a hostile one starts at 60 and shows a
        // flat front.
        double a = M_PI / sides + i * 2 * M_PI / sides + (hostile ? M_PI / sides : 0);
        double px = cx + r * std::cos(a);
        // Since y grows downward, a positive sine means the rear half, which is pushed back by 2
        // units.
        double py = cy + r * std::sin(a) * stretch + (std::sin(a) > 0 ? 2 : 0);
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void paintHullDetails(cairo_t* cr, const TankLook& look, double x, double y, double w, double h,
                      int level) {
    // Front glacis plate and rear engine deck.
    cairo_rectangle(cr, x + 5, y + 4, w - 10, h * 0.16);
    setColor(cr, shade(look.body, 0.22));
    cairo_fill(cr);
    setColor(cr, shade(look.body, -0.45));
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 3; ++i) {
        // The grille lines lie 7, 11.5 and 16 units above the rear edge.
        double gy = y + h - 7 - i * 4.5;
        cairo_move_to(cr, x + w * 0.28, gy);
        cairo_line_to(cr, x + w * 0.72, gy);
    }
    cairo_stroke(cr);
    if (level >= 4) {
        // Exhaust stacks at the rear corners.
        for (double ex : {x + 7.0, x + w - 7.0}) {
            cairo_arc(cr, ex, y + h - 6, 3, 0, 2 * M_PI);
            fillOutlined(cr, pal::steelDark, 1.6);
        }
    }
    if (level >= 2) {
        // Rivets along the side plates.
        setColor(cr, shade(look.body, -0.5));
        // On the 65 unit hull of level 2 this gives four pairs, at 19.5, 28.5, 37.5 and 46.5. Each
        // rivet is filled before the next arc starts, because cairo would join two arcs in one
        // path with a line.
        for (double ry = y + h * 0.3; ry < y + h * 0.8; ry += 9) {
            cairo_arc(cr, x + 4.5, ry, 1.3, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, x + w - 4.5, ry, 1.3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void paintSkirts(cairo_t* cr, const TankLook& look, double left, double right, double y,
                 double trackW, double h) {
    // Armour skirts over the tracks, leaving the tread edges visible.
    for (double sx : {left - 1, right - trackW - 1}) {
        // Each skirt is 1 unit wider than its track on both sides and covers the length from 24 to
        // 76 percent.
        roundedRect(cr, sx, y + h * 0.24, trackW + 2, h * 0.52, 3);
        fillGradientOutlined(cr, y, y + h, shade(look.body, 0.1), shade(look.body, -0.25), 2.2);
    }
}

void paintSpikes(cairo_t* cr, const TankLook& look, double left, double right, double y) {
    for (int side = 0; side < 2; ++side) {
        double bx = side == 0 ? left + 3 : right - 3;
        // Mirrors the spike: dir points outward on either side. The outer point lies 3 units
        // beyond the track, within the 5 unit margin that tankFrameWidth() leaves.
        double dir = side == 0 ? -1 : 1;
        cairo_move_to(cr, bx - 4 * dir, y + 6);
        cairo_line_to(cr, bx + 2 * dir, y - 6);
        cairo_line_to(cr, bx + 6 * dir, y + 8);
        cairo_close_path(cr);
        fillOutlined(cr, shade(look.barrel, 0.35), 2);
    }
}

void paintTurretMarks(cairo_t* cr, const TankLook& look, double cx, double cy, double r,
                      int level) {
    // A band in the skin's accent colour, the commander's hatch and a glint.
    cairo_save(cr);
    // Repeats the turret's outline as a clip so that the band ends at its edge. The radius, level
    // and hostile flag must therefore match those used to fill the turret.
    turretPath(cr, cx, cy, r, level, look.hostile);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy + r * 0.25, 2 * r, r * 0.28);
    setColor(cr, look.accent);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_arc(cr, cx + r * 0.35, cy + r * 0.05, r * 0.3, 0, 2 * M_PI);
    fillOutlined(cr, shade(look.body, -0.2), 1.8);
    if (look.hostile) {
        // Red sensor eyes either side of the gun.
        for (double ex : {cx - r * 0.55, cx + r * 0.55}) {
            cairo_arc(cr, ex, cy - r * 0.45, 2.2, 0, 2 * M_PI);
            setColor(cr, hex(0xff3b2f));
            cairo_fill(cr);
        }
    } else {
        glow(cr, cx - r * 0.35, cy - r * 0.4, r * 0.45, pal::white, 0.5);
    }
    if (level == 5) {
        cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
        fillOutlined(cr, look.accent, 1.6);
    }
}

}  // namespace

// Numbers past the last skin start over, so 7 gives skin 0 again. The number must not be negative.
const TankLook& playerSkin(int skin) {
    return kPlayerSkins[skin % kPlayerSkinCount];
}
// Enemy skins count from 1: 1 is the first row of the table, 5 the last, and 6 wraps to the first.
const TankLook& enemySkin(int skin) {
    return kEnemySkins[(skin - 1) % kEnemySkinCount];
}

// The drawing below is laid out at a base size and scaled up by this much, so that a tank is
// about as wide as the life bar the game floats above it.
constexpr double kScale = 1.25;

// The 10 extra units leave 5 on each side. Level 1 gives (30 + 24 + 10) * 1.25 = 80 pixels, level
// 5 gives 100.
int tankFrameWidth(int level) {
    Geometry g = geometryFor(level);
    return static_cast<int>(std::lround((g.hullW + 2 * g.trackW + 10) * kScale));
}

// The 34 extra units hold the gun in front and the shadow behind. Level 1 gives 94 * 1.25 = 117.5,
// rounded to 118.
int tankFrameHeight(int level) {
    return static_cast<int>(std::lround((geometryFor(level).hullLen + 34) * kScale));
}

Canvas paintTank(const TankLook& look, int level, int trackFrame) {
    const Geometry g = geometryFor(level);
    Canvas canvas(tankFrameWidth(level), tankFrameHeight(level));
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, kScale, kScale);
    // Taken back from the rounded canvas size, so that the turret centre is the exact middle of
    // the picture.
    const double w = canvas.width() / kScale, h = canvas.height() / kScale;
    const double cx = w / 2, cy = h / 2;
    const double outerW = g.hullW + 2 * g.trackW;
    const double left = cx - outerW / 2, right = cx + outerW / 2;
    // The hull sits 6 units behind the turret centre. As the height is hullLen + 34, this comes to
    // about 23 at every level, so a gun starting at 3 reaches some 20 units past the hull.
    const double hullTop = cy + 6 - g.hullLen / 2;

    // Drop shadow of the whole machine, offset down and right.
    roundedRect(cr, left + 3, hullTop + 4, outerW, g.hullLen, 8);
    setColor(cr, pal::ink, 0.28);
    cairo_fill(cr);

    paintTrack(cr, left, hullTop - 1, g.trackW, g.hullLen + 2, trackFrame);
    paintTrack(cr, right - g.trackW, hullTop - 1, g.trackW, g.hullLen + 2, trackFrame);

    // The hull overlaps each track by 2 units, which leaves no gap between them.
    const double hx = left + g.trackW - 2, hw = g.hullW + 4;
    hullPath(cr, hx, hullTop, hw, g.hullLen, look.hostile);
    fillGradientOutlined(cr, hullTop, hullTop + g.hullLen, shade(look.body, 0.12),
                         shade(look.body, -0.22), 2.5);
    paintHullDetails(cr, look, hx, hullTop, hw, g.hullLen, level);
    if (level >= 3)
        paintSkirts(cr, look, left, right, hullTop, g.trackW, g.hullLen);
    if (level == 5)
        paintSpikes(cr, look, left, right, hullTop);

    const double top = 3;
    if (g.barrels == 1) {
        paintBarrel(cr, look, cx, top, cy, g.barrelW, level);
    } else {
        // Half the distance between the two gun axes. It grows with the calibre, so the wider
        // muzzles stay apart: 7.63 at level 4, where each muzzle is 12.8 wide.
        const double spread = g.barrelW * 0.85 + 1;
        paintBarrel(cr, look, cx - spread, top + 2, cy, g.barrelW, level);
        paintBarrel(cr, look, cx + spread, top + 2, cy, g.barrelW, level);
    }

    turretPath(cr, cx, cy, g.turretR, level, look.hostile);
    fillGradientOutlined(cr, cy - g.turretR, cy + g.turretR, shade(look.body, 0.3),
                         shade(look.body, -0.1), 2.5);
    paintTurretMarks(cr, look, cx, cy, g.turretR, level);
    return canvas;
}

}  // namespace gen
