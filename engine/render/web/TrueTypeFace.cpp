/*
 * Opens a TrueType file and turns lines of UTF-8 text into coverage bitmaps with stb_truetype.
 * Opening reads the whole file, checks its table list and its ASCII glyphs, and only then fixes
 * the scale and the vertical metrics the other methods share. Rendering sizes its bitmap with the
 * same measuring and line height that callers get, then walks the line with a pen. Measuring and
 * rendering must add kerning and advances alike, or the text would not fit its bitmap.
 */
#include "engine/render/TrueTypeFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/UTF8.h"

namespace engine {

namespace {

// Puts the first byte highest: 0x01 0x02 gives 1 * 256 + 2 = 258. The caller makes sure that `at +
// bytes` stays inside the data, and more than four bytes would push the first ones out of the
// result.
uint32_t bigEndian(const std::vector<uint8_t>& data, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        value = (value << 8) | data[at + i];
    }
    return value;
}

// stb_truetype trusts the file's offsets. Every table the file lists must lie inside the file,
// so that a cut-off or damaged font is refused instead of read past its end.
bool tablesLieInside(const std::vector<uint8_t>& data) {
    if (data.size() < 12) {
        return false;
    }
    const size_t tables = bigEndian(data, 4, 2);
    // The header takes 12 bytes and each table record 16, so a font with 10 tables needs at least
    // 172 bytes. This must hold before the loop reads any record.
    if (12 + tables * 16 > data.size()) {
        return false;
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + i * 16;
        // Offset and length are 32-bit values in the file; added in 64 bits their sum cannot wrap
        // round to a small number and pass the test.
        const uint64_t offset = bigEndian(data, record + 8, 4);
        const uint64_t length = bigEndian(data, record + 12, 4);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// `info` keeps a pointer into `file`, so the vector must not be changed once the font is
// initialised. The face passes the handle on by pointer, which leaves both where they are.
struct TrueTypeFace::Handle {
    std::vector<uint8_t> file;  // stb_truetype reads from it for as long as the face lives
    stbtt_fontinfo info{};
    // Pixels per font unit: 32 pixels for an em of 2048 units gives 0.015625. The three metrics
    // below stay in font units and are multiplied by it when used.
    float scale = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    // The visible ASCII glyphs the face says it has must each have an outline.
    bool drawsEveryGlyphItLists() const {
        // Starts after the space, which rightly has no outline. Glyph 0 means the font lacks the
        // character, and that is no damage.
        for (int code = '!'; code <= '~'; ++code) {
            const int glyph = stbtt_FindGlyphIndex(&info, code);
            if (glyph != 0 && stbtt_IsGlyphEmpty(&info, glyph) != 0) {
                return false;
            }
        }
        return true;
    }
};

TrueTypeFace::TrueTypeFace(std::unique_ptr<Handle> handle) : _handle(std::move(handle)) {}

TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string& path, int pixelSize) {
    auto handle = std::make_unique<Handle>();
    std::ifstream in(path, std::ios::binary);
    handle->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (handle->file.empty()) {
        log("Font: cannot open %s: the file cannot be read", path.c_str());
        return nullptr;
    }
    // A failed table check becomes -1, the value stb gives for data that is no font, so both end
    // in the same refusal and stb never sees unchecked tables.
    const int offset =
        tablesLieInside(handle->file) ? stbtt_GetFontOffsetForIndex(handle->file.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(&handle->info, handle->file.data(), offset) == 0) {
        log("Font: cannot open %s: it is no TrueType font", path.c_str());
        return nullptr;
    }
    if (!handle->drawsEveryGlyphItLists()) {
        log("Font: %s is damaged: glyphs it lists draw nothing", path.c_str());
        return nullptr;
    }
    // The pixel size is the size of the em, as the desktop's text library takes it.
    handle->scale = stbtt_ScaleForMappingEmToPixels(&handle->info, static_cast<float>(pixelSize));
    stbtt_GetFontVMetrics(&handle->info, &handle->ascent, &handle->descent, &handle->lineGap);
    return std::unique_ptr<TrueTypeFace>(new TrueTypeFace(std::move(handle)));
}

// Sums in fractions of a pixel and rounds up once at the end, so 20.25 becomes 21; rounding each
// glyph would let the error grow with the line. An empty line measures 0.
int TrueTypeFace::measure(const std::string& line) const {
    float width = 0;
    int previous = 0;
    for (char32_t code : utf8::decode(line)) {
        const int glyph = stbtt_FindGlyphIndex(&_handle->info, static_cast<int>(code));
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&_handle->info, glyph, &advance, &bearing);
        // 0 stands for no glyph before this one, so the first glyph gets no kerning, nor does one
        // that follows a character the font lacks.
        if (previous != 0) {
            width += _handle->scale *
                     static_cast<float>(stbtt_GetGlyphKernAdvance(&_handle->info, previous, glyph));
        }
        width += _handle->scale * static_cast<float>(advance);
        previous = glyph;
    }
    return static_cast<int>(std::ceil(width));
}

// The descent is normally negative, so subtracting it adds the part below the baseline. At scale
// 1/64, ascent 1600 and descent -448 give 32 pixels, and a line gap of 128 makes it 34. A negative
// gap cannot shrink the line below 32.
int TrueTypeFace::getLineHeight() const {
    const float height = _handle->scale * static_cast<float>(_handle->ascent - _handle->descent);
    const float skip = height + _handle->scale * static_cast<float>(_handle->lineGap);
    return static_cast<int>(std::ceil(std::max(height, skip)));
}

bool TrueTypeFace::render(const std::string& line, Coverage& coverage) const {
    const Handle& face = *_handle;
    // At least one pixel wide, so an empty line still yields a blank bitmap with a size.
    coverage.width = std::max(1, measure(line));
    coverage.height = getLineHeight();
    coverage.values.assign(static_cast<size_t>(coverage.width) * coverage.height, 0);
    const int baseline = static_cast<int>(std::round(face.scale * static_cast<float>(face.ascent)));
    float pen = 0;
    int previous = 0;
    std::vector<uint8_t> glyphPixels;
    for (char32_t code : utf8::decode(line)) {
        const int glyph = stbtt_FindGlyphIndex(&face.info, static_cast<int>(code));
        if (previous != 0) {
            pen += face.scale *
                   static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, previous, glyph));
        }
        // The pen is split in two: at 10.25 the glyph is rasterised with a shift of 0.25 and
        // placed from column 10. The box is asked for with the same shift, so it fits what is
        // drawn.
        const float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&face.info, glyph, face.scale, face.scale, shift, 0, &x0,
                                        &y0, &x1, &y1);
        const int glyphWidth = x1 - x0;
        const int glyphHeight = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (glyphWidth > 0 && glyphHeight > 0) {
            glyphPixels.assign(static_cast<size_t>(glyphWidth) * glyphHeight, 0);
            stbtt_MakeGlyphBitmapSubpixel(&face.info, glyphPixels.data(), glyphWidth, glyphHeight,
                                          glyphWidth, face.scale, face.scale, shift, 0, glyph);
            const int left = static_cast<int>(std::floor(pen)) + x0;
            // Rows count downwards and `y0` is relative to the baseline: with the baseline at 25,
            // a `y0` of -20 starts the glyph in row 5.
            const int top = baseline + y0;
            for (int row = 0; row < glyphHeight; ++row) {
                for (int column = 0; column < glyphWidth; ++column) {
                    const int x = left + column;
                    const int y = top + row;
                    // A glyph may reach left of its pen position or beyond its advance, so what
                    // falls outside the bitmap is dropped.
                    if (x < 0 || y < 0 || x >= coverage.width || y >= coverage.height) {
                        continue;
                    }
                    uint8_t& target = coverage.values[static_cast<size_t>(y) * coverage.width + x];
                    // Boxes of neighbouring glyphs can overlap; plain assignment would let the
                    // empty corner of one wipe out ink of the other.
                    target = std::max(target,
                                      glyphPixels[static_cast<size_t>(row) * glyphWidth + column]);
                }
            }
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
        pen += face.scale * static_cast<float>(advance);
        previous = glyph;
    }
    return true;
}

}  // namespace engine
