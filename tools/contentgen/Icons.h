#pragma once

#include <cairo.h>

namespace gen {

// Flat white icons with an ink outline, drawn centred on (cx, cy) within a square of size s.
enum class Icon {
    Back,
    Replay,
    Play,
    Share,
    Star,
    Trophy,
    Pencil,
    Plus,
    Minus,
    Pause,
    Dash,
    Crosshair,
    Tank,
    Shell,
    Home,
    Cross,
    Skull,
    Podium,
    Muted
};
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s);

}  // namespace gen
