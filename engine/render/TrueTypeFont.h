#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType face opened at one pixel size, shared by every label that uses it. Opening,
// measuring and rendering need no window or GL context.
class TrueTypeFont {
public:
    // `fontFile` is a resource name; an empty name means the platform's default face. Null,
    // with a log line, when the file is missing or is no font.
    static std::shared_ptr<TrueTypeFont> open(const std::string& fontFile, int pixelSize);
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
    // The text library's handle, kept out of this header.
    struct Face;

    explicit TrueTypeFont(std::unique_ptr<Face> face);

    std::unique_ptr<Face> _face;
};

}  // namespace engine
