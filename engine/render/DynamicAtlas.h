#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {

class Texture2D;

// Pictures made while the game runs, such as rendered text, packed onto a few shared textures
// so that many of them draw in one batch. Each picture keeps a one-pixel border of copies of
// its own edge pixels, so it samples at its edges as it would on a texture of its own.
// Pictures of one height share a row of the page; a freed place is taken again by the next
// picture that fits it.
class DynamicAtlas {
public:
    static constexpr int kPageSize = 2048;

    // Where a picture lies: `rect` is in texture pixels from the top-left, border left out. No
    // texture means no place.
    struct Region {
        Texture2D* texture = nullptr;
        Rect rect;
    };

    static DynamicAtlas* getInstance();
    DynamicAtlas();
    ~DynamicAtlas();
    DynamicAtlas(const DynamicAtlas&) = delete;
    DynamicAtlas& operator=(const DynamicAtlas&) = delete;

    // A place showing the width x height premultiplied RGBA `pixels` (top row first). A picture
    // too large for a page gets a page of its own. No place for an empty picture or for pixels
    // that do not match the size.
    Region add(int width, int height, const std::vector<uint8_t>& pixels);
    // Gives the place back. A page left empty goes, except the first.
    void remove(const Region& region);
    // One white pixel on a shared page, placed the first time: flat colour drawn from it joins
    // the batches of the pictures around it there. No texture when no page can be made.
    Region getWhitePixel();

    size_t getPageCount() const { return _pages.size(); }

private:
    struct Span {
        int x = 0;
        int width = 0;
    };
    // A row of places of about one height, with the stretches still free, left to right.
    struct Shelf {
        int y = 0;
        int height = 0;
        std::vector<Span> free;
    };
    struct Page;

    Page* newPage(int width, int height, bool shared);
    // The top-left corner of a width x height place on `page`; false when it does not fit.
    static bool place(Page& page, int width, int height, int& x, int& y);
    static void release(Page& page, int x, int y, int width);

    std::vector<std::unique_ptr<Page>> _pages;
    Region _white;
    // The picture being placed with its border, its room kept for the next.
    std::vector<uint8_t> _bordered;
};

}  // namespace engine
