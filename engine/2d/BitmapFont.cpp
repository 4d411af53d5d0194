/*
 * Loads bitmap fonts with their page pictures and lays out lines of text in them. A font is loaded
 * once per full path and shared; each page tries for a place on the common atlas when it is first
 * asked for. Measuring and placing both run through walk(), so widths and glyph positions agree.
 */
#include "engine/2d/BitmapFont.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/UTF8.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    // Kept by full path, so the same name under another resource root is another font.
    static std::map<std::string, std::shared_ptr<BitmapFont>> loaded;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto found = loaded.find(path);
    if (found != loaded.end()) {
        return found->second;
    }
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    font->_config = BMFontConfiguration::load(fntFile);
    // A failed load is not kept, so the next call tries again.
    if (font->_config == nullptr) {
        return nullptr;
    }
    for (const std::string& page : font->_config->pages) {
        Texture2D* texture = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
        if (texture == nullptr) {
            log("BMFont: %s has no usable page picture \"%s\"", fntFile.c_str(), page.c_str());
            return nullptr;
        }
        font->_pages.emplace_back(texture);
    }
    // An entry without a texture marks a page that getDrawingPage has yet to place.
    font->_drawingPages.resize(font->_pages.size());
    loaded.emplace(path, font);
    return font;
}

// Fonts stay loaded while the process lives, and their places on the atlas with them.
BitmapFont::~BitmapFont() = default;

BitmapFont::PagePicture BitmapFont::getDrawingPage(size_t page) {
    if (page >= _drawingPages.size()) {
        return PagePicture();
    }
    if (_drawingPages[page].texture == nullptr) {
        _drawingPages[page] = placeOnAtlas(page);
    }
    return _drawingPages[page];
}

// Must run only once for a page: moving to the atlas empties its _pages entry, and a second run
// would go through a null pointer. getDrawingPage sees to that by keeping the result.
BitmapFont::PagePicture BitmapFont::placeOnAtlas(size_t page) {
    Texture2D* own = _pages[page].get();
    // A picture already sent to the GL has let go of its pixels; it draws from its own.
    const std::vector<uint8_t>& pixels = own->getPixels();
    DynamicAtlas::Region region;
    if (!pixels.empty() && own->getPixelsWide() + 2 <= DynamicAtlas::kPageSize &&
        own->getPixelsHigh() + 2 <= DynamicAtlas::kPageSize) {
        region =
            DynamicAtlas::getInstance()->add(own->getPixelsWide(), own->getPixelsHigh(), pixels);
    }
    if (region.texture == nullptr) {
        return PagePicture{own, Vec2()};
    }
    TextureCache* cache = TextureCache::getInstance();
    const std::string& name = _config->pages[page];
    // The name may by now stand for another texture, which has to stay in the cache.
    if (cache->getTextureForKey(name) == own) {
        cache->removeTextureForKey(name);
    }
    _pages[page].reset();
    return PagePicture{region.texture, region.rect.origin};
}

// Visits each known glyph with its pen position and returns the line's width. If A advances 10,
// and V is 12 wide, advances 9 and kerns by -2 after A, V starts at 8 and the pen ends at 17, but
// the picture reaches 20, so the width is 20.
template <class Visit>
float BitmapFont::walk(const std::string& line, Visit visit) const {
    float pen = 0.0f;
    float farthest = 0.0f;
    char32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const char32_t code = utf8::next(line, at);
        const BMFontConfiguration::Glyph* glyph = _config->findGlyph(code);
        // An unknown character takes no room and leaves previous alone, so its neighbours kern as
        // if they touched.
        if (glyph == nullptr) {
            continue;
        }
        pen += static_cast<float>(_config->getKerning(previous, code));
        visit(*glyph, pen);
        farthest = std::max(farthest, pen + glyph->xOffset + glyph->rect.size.width);
        pen += static_cast<float>(glyph->xAdvance);
        previous = code;
    }
    return std::max(pen, farthest);
}

float BitmapFont::measure(const std::string& line) const {
    return walk(line, [](const BMFontConfiguration::Glyph&, float) {});
}

void BitmapFont::place(const std::string& line, const Vec2& topLeft,
                       std::vector<PlacedGlyph>& out) const {
    walk(line, [&](const BMFontConfiguration::Glyph& glyph, float pen) {
        // Glyphs with no area, such as a space, only move the pen.
        if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0) {
            return;
        }
        // Here y grows upwards and the origin is the lower left corner: a top of 100, an offset of
        // 4 and a height of 20 give 76.
        Vec2 origin(topLeft.x + pen + glyph.xOffset,
                    topLeft.y - glyph.yOffset - glyph.rect.size.height);
        out.push_back({Rect(origin, glyph.rect.size), glyph.rect, static_cast<size_t>(glyph.page)});
    });
}

}  // namespace engine
