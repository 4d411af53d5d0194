/*
 * Collects named pictures and turns them into one texture plus a plist telling where each frame
 * lies. Pictures wait in a map until write() calls pack(), which tries ever wider sheets with
 * shelfPack() until the result fits. write() then copies each picture to its place and saves the
 * plist only if the PNG was written.
 */
#include "SpriteSheet.h"

#include <algorithm>

#include "PlistWriter.h"

namespace gen {

namespace {
constexpr int kGap = 2;

// At width 256, three frames of 100 by 50 go to x = 2, to x = 104 and, since 206 + 100 + 2 exceeds
// 256, to a new shelf at x = 2, y = 54.
std::vector<PackedFrame> shelfPack(std::vector<PackedFrame> frames, int width, int& height) {
    int x = kGap, y = kGap, shelf = 0;
    for (PackedFrame& f : frames) {
        if (x + f.width + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + kGap;
        shelf = std::max(shelf, f.height);
    }
    height = y + shelf + kGap;
    return frames;
}
}  // namespace

void SpriteSheet::add(const std::string& name, Canvas picture) {
    // emplace leaves an existing entry alone, so the old picture has to go first.
    _pictures.erase(name);
    _pictures.emplace(name, std::move(picture));
}

std::vector<PackedFrame> SpriteSheet::pack(const std::map<std::string, Canvas>& pictures,
                                           int& sheetWidth, int& sheetHeight) {
    std::vector<PackedFrame> frames;
    int widest = 0;
    for (const auto& [name, picture] : pictures) {
        frames.push_back({name, 0, 0, picture.width(), picture.height()});
        widest = std::max(widest, picture.width());
    }
    // A stable sort keeps equal heights in the map's name order, which makes the layout
    // repeatable.
    std::stable_sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        return a.height > b.height;
    });
    std::vector<PackedFrame> packed;
    for (sheetWidth = 256;; sheetWidth *= 2) {
        if (sheetWidth < widest + 2 * kGap)
            continue;
        packed = shelfPack(frames, sheetWidth, sheetHeight);
        if (sheetHeight <= sheetWidth)
            break;
    }
    return packed;
}

bool SpriteSheet::write(const std::string& folder) const {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames = pack(_pictures, width, height);
    Canvas sheet(width, height);
    // Copies pixels with their alpha instead of blending them.
    cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
    for (const PackedFrame& f : frames) {
        cairo_set_source_surface(sheet.cr(), _pictures.at(f.name).surface(), f.x, f.y);
        cairo_rectangle(sheet.cr(), f.x, f.y, f.width, f.height);
        cairo_fill(sheet.cr());
    }
    std::string textureName = _baseName + ".png";
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    return sheet.writePng(folder + "/" + textureName) &&
           writeFramePlist(folder + "/" + _baseName + ".plist", textureName, width, height, frames);
}

}  // namespace gen
