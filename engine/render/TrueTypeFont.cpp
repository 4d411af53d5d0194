#include "engine/render/TrueTypeFont.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TrueTypeFace.h"

namespace engine {

TrueTypeFont::TrueTypeFont(std::unique_ptr<TrueTypeFace> face)
    : _face(std::move(face)), _drawn(std::make_unique<TrueTypeCoverage>()) {}

bool& TrueTypeFont::defaultFaceStandsIn() {
    static bool enabled = false;
    return enabled;
}

void TrueTypeFont::setDefaultFaceStandsIn(bool enabled) {
    defaultFaceStandsIn() = enabled;
}

std::set<std::string>& TrueTypeFont::replacedFiles() {
    static std::set<std::string> replaced;
    return replaced;
}

void TrueTypeFont::resetStandIns() {
    defaultFaceStandsIn() = false;
    replacedFiles().clear();
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fontFile, int pixelSize) {
    if (pixelSize <= 0) {
        log("Font: %s cannot be opened at size %d", fontFile.c_str(), pixelSize);
        return nullptr;
    }
    // An empty name already means the default face, so there is nothing to stand in for it.
    if (fontFile.empty() || !defaultFaceStandsIn()) {
        return openFile(fontFile, pixelSize);
    }
    // Each unusable file is tried and reported once; its labels then all take the default face.
    std::set<std::string>& replaced = replacedFiles();
    if (replaced.count(fontFile) == 0) {
        if (std::shared_ptr<TrueTypeFont> font = openFile(fontFile, pixelSize)) {
            return font;
        }
        // Only the name is recorded, not the size: a file that failed at size 12 goes straight to
        // the default face at size 30 as well.
        replaced.insert(fontFile);
        log("Font: %s cannot be used; the default face stands in for it", fontFile.c_str());
    }
    // This can still return null, when the default face itself does not open.
    return openFile("", pixelSize);
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::openFile(const std::string& fontFile, int pixelSize) {
    std::string path = fontFile.empty() ? std::string(KORVANE_SYSTEM_FONT)
                                        : FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        log("Font: cannot find %s", fontFile.c_str());
        return nullptr;
    }
    // Faces stay open for the program's life: a game uses a handful of fonts at a few sizes.
    static std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> opened;
    // Keyed by the resolved path, so two names that lead to the same file share a font, while each
    // size gets its own.
    auto key = std::make_pair(path, pixelSize);
    auto found = opened.find(key);
    if (found != opened.end()) {
        return found->second;
    }
    std::unique_ptr<TrueTypeFace> face = TrueTypeFace::open(path, pixelSize);
    // Failures are not stored, so asking again tries the file again.
    if (face == nullptr) {
        return nullptr;
    }
    // make_shared cannot reach the private constructor.
    std::shared_ptr<TrueTypeFont> shared(new TrueTypeFont(std::move(face)));
    opened.emplace(key, shared);
    return shared;
}

// Defined here, where both types held by unique_ptr are complete.
TrueTypeFont::~TrueTypeFont() = default;

int TrueTypeFont::measure(const std::string& line) const {
    return _face->measure(line);
}

int TrueTypeFont::getLineHeight() const {
    return _face->getLineHeight();
}

void TrueTypeFont::render(const std::string& line, std::vector<uint8_t>& pixels, int width, int x,
                          int y) const {
    // This buffer belongs to the font and is overwritten by each call, even though the method is
    // const, so two renders on one shared font must not run at once.
    TrueTypeCoverage& drawn = *_drawn;
    if (line.empty() || width <= 0 || !_face->render(line, drawn)) {
        return;
    }
    // The height follows from the buffer: 4000 bytes at width 50 make 20 rows.
    int height = static_cast<int>(pixels.size() / 4 / static_cast<size_t>(width));
    // The start skips what lies above the buffer: with y = -3 drawing begins at row 3 of the line,
    // which lands on row 0. Columns are clipped the same way.
    for (int row = std::max(0, -y); row < drawn.height && y + row < height; ++row) {
        for (int column = std::max(0, -x); column < drawn.width && x + column < width; ++column) {
            uint8_t coverage = drawn.values[static_cast<size_t>(row) * drawn.width + column];
            uint8_t* target = &pixels[(static_cast<size_t>(y + row) * width + x + column) * 4];
            // White at the glyph's coverage; where lines overhang each other the stronger wins.
            uint8_t value = std::max(target[3], coverage);
            // Premultiplied white has all four channels equal to its alpha, so one value fills the
            // pixel. An alpha of 200 stays under a coverage of 120 and becomes 230 under 230.
            std::fill(target, target + 4, value);
        }
    }
}

}  // namespace engine
