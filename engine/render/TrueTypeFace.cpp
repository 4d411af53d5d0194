/*
 * Opens a font through SDL_ttf, measures lines with it and renders them to one coverage byte a
 * pixel. A face is handed out only after a trial drawing of its visible ASCII glyphs has shown ink
 * in each one it provides. Both the trial and render convert SDL's surface to RGBA32 and read just
 * the alpha byte, because the text is drawn in white and its shape lies in the alpha.
 */
#include "engine/render/TrueTypeFace.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool ttfReady() {
    // The static runs TTF_Init once and keeps the outcome, so a failed start is not tried again.
    static bool ready = TTF_Init() == 0;
    return ready;
}

// A cut-off file still opens and measures, but its outlines are gone: every glyph draws blank.
// The visible ASCII glyphs the face says it has must each leave some ink.
bool drawsEveryGlyphItLists(TTF_Font* font) {
    // Codes 33 to 126; the space, 32, is left out because it rightly draws nothing.
    for (Uint16 glyph = '!'; glyph <= '~'; ++glyph) {
        if (TTF_GlyphIsProvided(font, glyph) == 0) {
            continue;
        }
        SDL_Surface* drawn = TTF_RenderGlyph_Blended(font, glyph, SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba =
            drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        // SDL_FreeSurface accepts null, so a failed render needs no branch of its own; it ends
        // with no ink found and fails the face.
        SDL_FreeSurface(drawn);
        bool inked = false;
        for (int row = 0; rgba != nullptr && row < rgba->h && !inked; ++row) {
            // Rows are stepped by pitch because SDL may pad them beyond four bytes a pixel.
            const auto* pixels = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
            for (int column = 0; column < rgba->w && !inked; ++column) {
                // RGBA32 means the byte order R, G, B, A on every platform, so alpha is at offset
                // 3. One non-zero value settles the glyph and ends both loops.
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

// Sole owner of the open font, closing it exactly once; copying is barred because a second owner
// would close it again.
struct TrueTypeFace::Handle {
    explicit Handle(TTF_Font* opened) : font(opened) {}
    ~Handle() { TTF_CloseFont(font); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    TTF_Font* font;
};

TrueTypeFace::TrueTypeFace(std::unique_ptr<Handle> handle) : _handle(std::move(handle)) {}

// Defined here, where Handle is a complete type, as unique_ptr needs that to delete it.
TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string& path, int pixelSize) {
    if (!ttfReady()) {
        log("Font: the TrueType library did not start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        log("Font: cannot open %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Ownership is taken before the glyph check, so the early return for a damaged file closes the
    // font too.
    auto handle = std::make_unique<Handle>(font);
    if (!drawsEveryGlyphItLists(font)) {
        log("Font: %s is damaged: glyphs it lists draw nothing", path.c_str());
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<TrueTypeFace>(new TrueTypeFace(std::move(handle)));
}

int TrueTypeFace::measure(const std::string& line) const {
    int width = 0;
    // A failed measurement gives 0, the same as an empty line.
    if (line.empty() || TTF_SizeUTF8(_handle->font, line.c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

// With a line skip of 20 and a font height of 23, the result is 23.
int TrueTypeFace::getLineHeight() const {
    // Some faces ask for less room between lines than one rendered line takes; lines never
    // overlap here, so a line's texture never loses its descenders.
    return std::max(TTF_FontLineSkip(_handle->font), TTF_FontHeight(_handle->font));
}

// On failure `coverage` is left as it was, since it is written only once both surfaces have been
// made.
bool TrueTypeFace::render(const std::string& line, Coverage& coverage) const {
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(_handle->font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        log("Font: cannot render \"%s\": %s", line.c_str(), TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return false;
    }
    coverage.width = rgba->w;
    coverage.height = rgba->h;
    coverage.values.resize(static_cast<size_t>(rgba->w) * rgba->h);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        for (int column = 0; column < rgba->w; ++column) {
            // The target is packed while the source has a pitch: at width 10, row 2, column 3 goes
            // to index 23 and is read from byte 2 * pitch + 15.
            coverage.values[static_cast<size_t>(row) * rgba->w + column] =
                source[row * rgba->pitch + column * 4 + 3];
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
