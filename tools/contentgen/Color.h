#pragma once

#include <cstdint>

namespace gen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Towards black for amount < 0, towards white for amount > 0.
constexpr Rgb shade(Rgb c, double amount) {
    return amount < 0 ? mix(c, Rgb{0, 0, 0}, -amount) : mix(c, Rgb{1, 1, 1}, amount);
}

// The one palette every picture draws from, so that menus, HUD and battlefield belong together.
namespace pal {
constexpr Rgb ink = hex(0x1b1e27);  // every outline
constexpr Rgb white = hex(0xfdfcf7);
constexpr Rgb cream = hex(0xf3ead2);
constexpr Rgb steel = hex(0x8c96a3);
constexpr Rgb steelDark = hex(0x55606e);
constexpr Rgb track = hex(0x3a3e48);
constexpr Rgb trackLight = hex(0x646a78);
constexpr Rgb orange = hex(0xf39a2b);
constexpr Rgb orangeDark = hex(0xc0641a);
constexpr Rgb yellow = hex(0xffd84a);
constexpr Rgb red = hex(0xe0463c);
constexpr Rgb redDark = hex(0x9e2422);
constexpr Rgb green = hex(0x6cc24a);
constexpr Rgb greenDark = hex(0x3b7e2c);
constexpr Rgb blue = hex(0x3d8fe0);
constexpr Rgb blueDark = hex(0x245b9e);
constexpr Rgb cyan = hex(0x58e0f0);
constexpr Rgb purple = hex(0x8b5bd6);
constexpr Rgb gold = hex(0xf2c230);
constexpr Rgb silver = hex(0xc9d1db);
constexpr Rgb bronze = hex(0xc57f45);
constexpr Rgb panel = hex(0x2d3444);  // dark HUD panels
constexpr Rgb panelLight = hex(0x46506a);
constexpr Rgb ground = hex(0x7d8c52);  // the battlefield's grass-and-dirt
constexpr Rgb groundDark = hex(0x66763f);
constexpr Rgb dirt = hex(0x9b8657);
}  // namespace pal

}  // namespace gen
