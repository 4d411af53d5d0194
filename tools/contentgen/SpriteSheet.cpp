#include "SpriteSheet.h"

#include <algorithm>

#include "PlistWriter.h"

namespace gen {

namespace {
constexpr int kGap = 2;

// A stretch of the skyline: the columns from x, `width` wide, are taken down to row `y`.
struct Step {
    int x = 0, width = 0, y = 0;
};

// Where a frame `wide` columns wide may stand with its left edge on step `first`: below the
// lowest row that the steps under it leave free; -1 when it would reach past the edge.
int restingRow(const std::vector<Step>& skyline, size_t first, int wide, int width) {
    const int left = skyline[first].x;
    if (left + wide > width) {
        return -1;
    }
    int row = 0;
    for (size_t i = first; i < skyline.size() && skyline[i].x < left + wide; ++i) {
        row = std::max(row, skyline[i].y);
    }
    return row;
}

// The skyline after a frame of `wide` x `high` stood at (left, row).
void raise(std::vector<Step>& skyline, int left, int row, int wide, int high) {
    std::vector<Step> next;
    for (const Step& s : skyline) {
        const int right = s.x + s.width;
        if (right <= left || s.x >= left + wide) {
            next.push_back(s);
            continue;
        }
        if (s.x < left) {
            next.push_back({s.x, left - s.x, s.y});
        }
        if (s.x <= left) {
            next.push_back({left, wide, row + high});
        }
        if (right > left + wide) {
            next.push_back({left + wide, right - left - wide, s.y});
        }
    }
    skyline.clear();
    for (const Step& s : next) {
        if (!skyline.empty() && skyline.back().y == s.y) {
            skyline.back().width += s.width;
        } else {
            skyline.push_back(s);
        }
    }
}

// Each frame, tallest first, stands where its top ends nearest the sheet's top, leftmost of
// equals: short frames fill the room beside tall ones rather than a row as tall as the
// tallest. Every frame keeps kGap free pixels to its right and below, the sheet's edges too.
std::vector<PackedFrame> skylinePack(std::vector<PackedFrame> frames, int width, int& height) {
    const int inner = width - kGap;
    std::vector<Step> skyline{{0, inner, 0}};
    height = kGap;
    for (PackedFrame& f : frames) {
        const int wide = f.width + kGap;
        const int high = f.height + kGap;
        int bestTop = -1, bestLeft = 0, bestRow = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int row = restingRow(skyline, i, wide, inner);
            if (row >= 0 && (bestTop < 0 || row + high < bestTop)) {
                bestTop = row + high;
                bestLeft = skyline[i].x;
                bestRow = row;
            }
        }
        f.x = kGap + bestLeft;
        f.y = kGap + bestRow;
        raise(skyline, bestLeft, bestRow, wide, high);
        height = std::max(height, kGap + bestTop);
    }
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
    std::stable_sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        return a.height > b.height;
    });
    std::vector<PackedFrame> packed;
    for (sheetWidth = 256;; sheetWidth *= 2) {
        if (sheetWidth < widest + 2 * kGap)
            continue;
        packed = skylinePack(frames, sheetWidth, sheetHeight);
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
