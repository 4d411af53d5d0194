#include "engine/render/DynamicAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Retained.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr int kBorder = 1;

// A row may hold pictures up to this much lower than itself: text of one font and size comes
// in a few heights, and nearly equal ones may share.
bool fitsShelfHeight(int shelfHeight, int height) {
    return shelfHeight >= height && shelfHeight <= height + height / 4;
}

// The picture with its border: every pixel outside it copies the nearest edge pixel.
// Into `outer`, every byte of which it writes.
void withBorder(int width, int height, const std::vector<uint8_t>& pixels,
                std::vector<uint8_t>& outer) {
    const int outerWidth = width + 2 * kBorder;
    const int outerHeight = height + 2 * kBorder;
    outer.resize(static_cast<size_t>(outerWidth) * outerHeight * 4);
    // A row at a time, the picture's row in one copy: pixel by pixel, text laid out in an
    // unoptimised build spent much of its time here.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < outerHeight; ++y) {
        const uint8_t* row = pixels.data() + std::clamp(y - kBorder, 0, height - 1) * rowBytes;
        uint8_t* out = outer.data() + static_cast<size_t>(y) * outerWidth * 4;
        for (int x = 0; x < kBorder; ++x) {
            std::memcpy(out + x * 4, row, 4);
            std::memcpy(out + (kBorder + width + x) * 4, row + rowBytes - 4, 4);
        }
        std::memcpy(out + kBorder * 4, row, rowBytes);
    }
}

}  // namespace

struct DynamicAtlas::Page {
    Retained<Texture2D> texture;
    int width = 0;
    int height = 0;
    int top = 0;  // where the next row would start
    int places = 0;
    // Open to every picture that fits, rather than made for one too large for the others.
    bool shared = true;
    std::vector<Shelf> shelves;
    // The free lists of rows given back, for the next rows: a picture made again and again
    // at the top (a label's changing text) then makes nothing.
    std::vector<std::vector<Span>> spareFreeLists;
};

DynamicAtlas* DynamicAtlas::getInstance() {
    static DynamicAtlas instance;
    return &instance;
}

DynamicAtlas::DynamicAtlas() = default;
DynamicAtlas::~DynamicAtlas() = default;

DynamicAtlas::Page* DynamicAtlas::newPage(int width, int height, bool shared) {
    Texture2D* texture = Texture2D::createEmpty(width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    auto page = std::make_unique<Page>();
    page->texture.reset(texture);
    page->width = width;
    page->height = height;
    page->shared = shared;
    _pages.push_back(std::move(page));
    return _pages.back().get();
}

DynamicAtlas::Region DynamicAtlas::add(int width, int height, const std::vector<uint8_t>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return Region();
    }
    const int outerWidth = width + 2 * kBorder;
    const int outerHeight = height + 2 * kBorder;
    const bool ownPage = outerWidth > kPageSize || outerHeight > kPageSize;
    Page* chosen = nullptr;
    int x = 0, y = 0;
    if (!ownPage) {
        for (const std::unique_ptr<Page>& page : _pages) {
            if (page->shared && place(*page, outerWidth, outerHeight, x, y)) {
                chosen = page.get();
                break;
            }
        }
    }
    if (chosen == nullptr) {
        chosen =
            ownPage ? newPage(outerWidth, outerHeight, false) : newPage(kPageSize, kPageSize, true);
        if (chosen == nullptr || !place(*chosen, outerWidth, outerHeight, x, y)) {
            return Region();
        }
    }
    ++chosen->places;
    withBorder(width, height, pixels, _bordered);
    chosen->texture->updateRect(x, y, outerWidth, outerHeight, _bordered.data());
    Region region;
    region.texture = chosen->texture.get();
    region.rect = Rect(static_cast<float>(x + kBorder), static_cast<float>(y + kBorder),
                       static_cast<float>(width), static_cast<float>(height));
    return region;
}

DynamicAtlas::Region DynamicAtlas::getWhitePixel() {
    if (_white.texture == nullptr) {
        _white = add(1, 1, {255, 255, 255, 255});
    }
    return _white;
}

bool DynamicAtlas::place(Page& page, int width, int height, int& x, int& y) {
    Shelf* best = nullptr;
    std::vector<Span>::iterator bestSpan;
    for (Shelf& shelf : page.shelves) {
        if (!fitsShelfHeight(shelf.height, height) || (best && best->height <= shelf.height)) {
            continue;
        }
        auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                                 [width](const Span& s) { return s.width >= width; });
        if (span != shelf.free.end()) {
            best = &shelf;
            bestSpan = span;
        }
    }
    if (best == nullptr) {
        if (page.top + height > page.height) {
            return false;
        }
        std::vector<Span> free;
        if (!page.spareFreeLists.empty()) {
            free = std::move(page.spareFreeLists.back());
            page.spareFreeLists.pop_back();
        }
        free.assign(1, Span{0, page.width});
        page.shelves.push_back(Shelf{page.top, height, std::move(free)});
        page.top += height;
        best = &page.shelves.back();
        bestSpan = best->free.begin();
    }
    x = bestSpan->x;
    y = best->y;
    bestSpan->x += width;
    bestSpan->width -= width;
    if (bestSpan->width == 0) {
        best->free.erase(bestSpan);
    }
    return true;
}

void DynamicAtlas::release(Page& page, int x, int y, int width) {
    auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                              [y](const Shelf& s) { return s.y == y; });
    if (shelf == page.shelves.end()) {
        return;
    }
    std::vector<Span>& free = shelf->free;
    auto next = std::find_if(free.begin(), free.end(), [x](const Span& s) { return s.x > x; });
    auto inserted = free.insert(next, Span{x, width});
    if (std::next(inserted) != free.end() &&
        inserted->x + inserted->width == std::next(inserted)->x) {
        inserted->width += std::next(inserted)->width;
        free.erase(std::next(inserted));
    }
    if (inserted != free.begin() && std::prev(inserted)->x + std::prev(inserted)->width == x) {
        std::prev(inserted)->width += inserted->width;
        free.erase(inserted);
    }
    // Empty rows at the top give their height back, for pictures of any height.
    while (!page.shelves.empty() && page.shelves.back().free.size() == 1 &&
           page.shelves.back().free.front().width == page.width) {
        page.top = page.shelves.back().y;
        page.spareFreeLists.push_back(std::move(page.shelves.back().free));
        page.shelves.pop_back();
    }
}

void DynamicAtlas::remove(const Region& region) {
    if (region.texture == nullptr) {
        return;
    }
    auto page = std::find_if(_pages.begin(), _pages.end(), [&region](const auto& p) {
        return p->texture.get() == region.texture;
    });
    if (page == _pages.end()) {
        return;
    }
    release(**page, static_cast<int>(region.rect.getMinX()) - kBorder,
            static_cast<int>(region.rect.getMinY()) - kBorder,
            static_cast<int>(region.rect.size.width) + 2 * kBorder);
    if (--(*page)->places == 0 && page != _pages.begin()) {
        _pages.erase(page);
    }
}

}  // namespace engine
