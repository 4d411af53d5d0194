/*
 * Plain colour values in bytes or floats, with conversions towards the wider types. Everything is
 * constexpr, so colours can be compile-time constants.
 */
#pragma once

#include <cstdint>

namespace engine {

// Defaults to white.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return Color3B(255, 255, 255); }
    static constexpr Color3B black() { return Color3B(0, 0, 0); }
    static constexpr Color3B red() { return Color3B(255, 0, 0); }
    static constexpr Color3B green() { return Color3B(0, 255, 0); }
    static constexpr Color3B blue() { return Color3B(0, 0, 255); }
    static constexpr Color3B yellow() { return Color3B(255, 255, 0); }
    static constexpr Color3B orange() { return Color3B(255, 127, 0); }
    static constexpr Color3B gray() { return Color3B(166, 166, 166); }
};

// Defaults to opaque white.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa)
        : r(rr), g(gg), b(bb), a(aa) {}
    // Implicit on neither side: the alpha has to be given, as Color3B carries none.
    constexpr Color4B(const Color3B& c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Channels normally run from 0 to 1, but nothing clamps them.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Dividing by 255 maps 0 to 0 and 255 to exactly 1; 127 becomes about 0.498. Explicit, so a
    // byte colour does not turn into floats unnoticed.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Here the alpha is already a float and is taken as it is, without the division by 255.
    constexpr Color4F(const Color3B& c, float aa)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(aa) {}
    // Compares exactly, so colours that differ only by rounding count as different.
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
};

}  // namespace engine
