#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GLProgram;
class Sprite;
}  // namespace engine

// Small text, shuffle and clock helpers shared across the game. None of them keeps state.
class Util {
public:
    // Appends the non-empty pieces of `text` between separators to `out`: "40&&30" gives 40, 30.
    static void splitString(const std::string& text, char separator, std::vector<std::string>& out);

    // Remove the characters isspace() accepts from the start, the end, or both (left first).
    static std::string& Ltrim(std::string& text);
    static std::string& Rtrim(std::string& text);
    static std::string& Trim(std::string& text);

    // Swaps each of the positions 0 .. n / 2 with a random position: only a partial shuffle,
    // which the arena's map order relies on. Does nothing for n <= 0.
    static void RandomIntArray(int* values, int n);

    // Milliseconds since the epoch, from the engine's wall clock.
    static int64_t GetCurrentTime();

    // "mm:ss" of the seconds; whole hours are dropped (3725 gives "02:05").
    static std::string ParseSecToString(long seconds);

    // The C library's decimal conversion (leading blanks, a sign, digits; 0 when there are
    // none), except that values beyond the int range saturate instead of being undefined.
    static int toInt(const std::string& text);

    // Draws the sprite in shades of grey from now on (tank wrecks); returns it. Null gives
    // null.
    static engine::Sprite* graySprite(engine::Sprite* sprite);
    // The grey program of "res/gray.vsh" and "res/gray.fsh", read and built the first time and
    // shared by every wreck after; null, logged, while it cannot be built.
    static engine::GLProgram* grayProgram();
};
