#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class TrueTypeFace;
struct TrueTypeCoverage;

// One TrueType face opened at one pixel size, shared by every label that uses it. Opening,
// measuring and rendering need no window or GL context.
class TrueTypeFont {
public:
    // `fontFile` is a resource name; an empty name means the platform's default face. Null,
    // with a log line, when the file is missing, is no font or is damaged, unless the default
    // face stands in.
    static std::shared_ptr<TrueTypeFont> open(const std::string& fontFile, int pixelSize);
    // When on, a font file that cannot be used gives the default face instead of null, with one
    // log line for that file. Off at start: a game that would rather show text in another face
    // than none switches it on.
    static void setDefaultFaceStandsIn(bool enabled);
    // As at start: no stand-in, and every unusable file is reported again when next used.
    static void resetStandIns();
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Width in pixels of one line of UTF-8 text.
    int measure(const std::string& line) const;
    // Distance from one line's top to the next one's.
    int getLineHeight() const;
    // Draws one line in white into `pixels` (premultiplied RGBA, `width` pixels to a row) with
    // the line's top-left at (x, y), clipped to the buffer.
    void render(const std::string& line, std::vector<uint8_t>& pixels, int width, int x,
                int y) const;

private:
    explicit TrueTypeFont(std::unique_ptr<TrueTypeFace> face);
    static bool& defaultFaceStandsIn();
    // The files the default face stands in for, each reported once.
    static std::set<std::string>& replacedFiles();
    static std::shared_ptr<TrueTypeFont> openFile(const std::string& fontFile, int pixelSize);

    std::unique_ptr<TrueTypeFace> _face;
    // Each line drawn, its room kept for the next: a label's text changed again and again
    // (a clock) draws without allocating.
    std::unique_ptr<TrueTypeCoverage> _drawn;
};

}  // namespace engine
