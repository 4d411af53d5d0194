#include "engine/render/TrueTypeFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

bool ttfReady() {
    static bool ready = TTF_Init() == 0;
    return ready;
}

// A cut-off file still opens and measures, but its outlines are gone: every glyph draws blank.
// The visible ASCII glyphs the face says it has must each leave some ink.
bool drawsEveryGlyphItLists(TTF_Font* font) {
    for (Uint16 glyph = '!'; glyph <= '~'; ++glyph) {
        if (TTF_GlyphIsProvided(font, glyph) == 0) {
            continue;
        }
        SDL_Surface* drawn = TTF_RenderGlyph_Blended(font, glyph, SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba =
            drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(drawn);
        bool inked = false;
        for (int row = 0; rgba != nullptr && row < rgba->h && !inked; ++row) {
            const auto* pixels = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
            for (int column = 0; column < rgba->w && !inked; ++column) {
                inked = pixels[column * 4 + 3] != 0;
            }
        }
        SDL_FreeSurface(rgba);
        if (!inked) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct TrueTypeFont::Face {
    explicit Face(TTF_Font* opened) : font(opened) {}
    ~Face() { TTF_CloseFont(font); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    TTF_Font* font;
};

TrueTypeFont::TrueTypeFont(std::unique_ptr<Face> face) : _face(std::move(face)) {}

bool& TrueTypeFont::defaultFaceStandsIn() {
    static bool enabled = false;
    return enabled;
}

void TrueTypeFont::setDefaultFaceStandsIn(bool enabled) {
    defaultFaceStandsIn() = enabled;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fontFile, int pixelSize) {
    if (pixelSize <= 0) {
        log("Font: %s cannot be opened at size %d", fontFile.c_str(), pixelSize);
        return nullptr;
    }
    if (fontFile.empty() || !defaultFaceStandsIn()) {
        return openFile(fontFile, pixelSize);
    }
    // Each unusable file is tried and reported once; its labels then all take the default face.
    static std::set<std::string> replaced;
    if (replaced.count(fontFile) == 0) {
        if (std::shared_ptr<TrueTypeFont> font = openFile(fontFile, pixelSize)) {
            return font;
        }
        replaced.insert(fontFile);
        log("Font: %s cannot be used; the default face stands in for it", fontFile.c_str());
    }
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
    auto key = std::make_pair(path, pixelSize);
    auto found = opened.find(key);
    if (found != opened.end()) {
        return found->second;
    }
    if (!ttfReady()) {
        log("Font: the TrueType library did not start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        log("Font: cannot open %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    auto face = std::make_unique<Face>(font);
    if (!drawsEveryGlyphItLists(font)) {
        log("Font: %s is damaged: glyphs it lists draw nothing", path.c_str());
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> shared(new TrueTypeFont(std::move(face)));
    opened.emplace(key, shared);
    return shared;
}

TrueTypeFont::~TrueTypeFont() = default;

int TrueTypeFont::measure(const std::string& line) const {
    int width = 0;
    if (line.empty() || TTF_SizeUTF8(_face->font, line.c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

int TrueTypeFont::getLineHeight() const {
    // Some faces ask for less room between lines than one rendered line takes; lines never
    // overlap here, so a line's texture never loses its descenders.
    return std::max(TTF_FontLineSkip(_face->font), TTF_FontHeight(_face->font));
}

void TrueTypeFont::render(const std::string& line, std::vector<uint8_t>& pixels, int width, int x,
                          int y) const {
    if (line.empty() || width <= 0) {
        return;
    }
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(_face->font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        log("Font: cannot render \"%s\": %s", line.c_str(), TTF_GetError());
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return;
    }
    int height = static_cast<int>(pixels.size() / 4 / static_cast<size_t>(width));
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = std::max(0, -y); row < rgba->h && y + row < height; ++row) {
        for (int column = std::max(0, -x); column < rgba->w && x + column < width; ++column) {
            uint8_t coverage = source[row * rgba->pitch + column * 4 + 3];
            uint8_t* target = &pixels[(static_cast<size_t>(y + row) * width + x + column) * 4];
            // White at the glyph's coverage; where lines overhang each other the stronger wins.
            uint8_t value = std::max(target[3], coverage);
            std::fill(target, target + 4, value);
        }
    }
    SDL_FreeSurface(rgba);
}

}  // namespace engine
