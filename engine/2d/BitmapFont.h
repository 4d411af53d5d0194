#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/BMFontConfiguration.h"
#include "engine/base/Retained.h"

namespace engine {

class Texture2D;

// A BMFont ready for labels: its glyph metrics and its page pictures, shared by every label
// of the same file. Page pictures come through the TextureCache, so sizes are known headless.
// A page small enough goes onto the shared atlas of rendered text when it is first drawn, so
// bitmap text draws in the same batches as TrueType text; its own picture is then let go.
class BitmapFont {
public:
    struct PlacedGlyph {
        Rect box;      // node space, y up
        Rect texRect;  // on the page, top-left origin
        size_t page;
    };
    // Where a page's pixels are drawn from: `origin` is the page's top-left corner on
    // `texture`, in texture pixels.
    struct PagePicture {
        Texture2D* texture = nullptr;
        Vec2 origin;
    };

    // Null, with a log line, when the .fnt file or one of its page pictures cannot be loaded.
    static std::shared_ptr<BitmapFont> load(const std::string& fntFile);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Width of one line: where the pen ends or the farthest glyph edge, whichever lies further.
    float measure(const std::string& line) const;
    float getLineHeight() const { return static_cast<float>(_config->lineHeight); }
    // Appends the glyphs of one line whose top-left corner is at `topLeft`. Characters the font
    // lacks are left out.
    void place(const std::string& line, const Vec2& topLeft, std::vector<PlacedGlyph>& out) const;
    // Needs a GL context only in that drawing does; headless nothing is moved.
    PagePicture getDrawingPage(size_t page);
    size_t getPageCount() const { return _drawingPages.size(); }

private:
    BitmapFont() = default;
    // Calls `visit(glyph, penX)` for each glyph of the line, the pen kerned and advanced.
    template <class Visit>
    float walk(const std::string& line, Visit visit) const;

    // The page on the shared atlas, or its own picture when it does not fit there.
    PagePicture placeOnAtlas(size_t page);

    std::unique_ptr<BMFontConfiguration> _config;
    // Own pictures, null once a page is on the atlas.
    std::vector<Retained<Texture2D>> _pages;
    std::vector<PagePicture> _drawingPages;
};

}  // namespace engine
