/*
 * Checks generated fonts and sounds for what the game needs from them. Fonts are loaded through
 * the engine's own reader, and each printable ASCII character must have a glyph that lies within
 * the page image. Sounds are not decoded: scanMp3 walks from frame header to frame header, which
 * proves the file's structure and gives its length from the number of frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceFiles.h"
#include "engine/2d/BMFontConfiguration.h"

namespace {

struct Mp3Info {
    bool clean = false;  // nothing but MPEG-1 layer III frames from start to end
    int frames = 0;
    // An MPEG-1 layer III frame holds 1152 samples, about 0.026 seconds at 44.1 kHz, so 100 frames
    // last about 2.6 seconds.
    double seconds() const { return frames * 1152.0 / 44100.0; }
};

// Each header gives the length of its frame and so the place of the next header. Anything else on
// the way, such as a tag, ends the scan with clean still false and only the frames counted so far.
Mp3Info scanMp3(const std::string& bytes) {
    static const int kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                 112, 128, 160, 192, 224, 256, 320, 0};
    Mp3Info info;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        // Frame sync, MPEG-1, layer III, and the 44.1 kHz rate of every sound we make.
        if (b(0) != 0xff || (b(1) & 0xfe) != 0xfa || ((b(2) >> 2) & 3) != 0)
            return info;
        int bitrate = kbps[b(2) >> 4];
        // Indexes 0 and 15 give no usable bitrate, and without one the frame length, and so the
        // next position, is unknown.
        if (bitrate == 0)
            return info;
        // Frame length in bytes, rounded down, plus one if the padding bit is set. At 128 kbit/s
        // that is 18432000 / 44100 = 417, or 418 with padding.
        at += 144000 * bitrate / 44100 + ((b(2) >> 1) & 1);
        ++info.frames;
    }
    // A last frame cut short puts at beyond the end, and stray bytes leave it before the end; both
    // fail the equality. Empty input fails for having no frames.
    info.clean = at == bytes.size() && info.frames > 0;
    return info;
}

}  // namespace

using BitmapFonts = GameResources;

TEST_F(BitmapFonts, CoverPrintableTextAndPointAtTheirPage) {
    // A size of 0 means that the font's size is not checked.
    const std::pair<const char*, int> fonts[] = {{"fonts/tank.fnt", 0},
                                                 {"fonts/tank_font_72.fnt", 72}};
    for (const auto& [file, size] : fonts) {
        SCOPED_TRACE(file);
        auto font = engine::BMFontConfiguration::load(file);
        ASSERT_NE(font, nullptr);
        if (size > 0) {
            EXPECT_EQ(font->fontSize, size);
        }
        EXPECT_GT(font->lineHeight, font->base);
        ASSERT_EQ(font->pages.size(), 1u);
        content::PixelSize page = content::pngSize(font->pages[0]);
        ASSERT_GT(page.width, 0) << font->pages[0];
        for (uint32_t c = 32; c <= 126; ++c) {
            const engine::BMFontConfiguration::Glyph* g = font->findGlyph(c);
            ASSERT_NE(g, nullptr) << "char " << c;
            EXPECT_GT(g->xAdvance, 0) << "char " << c;
            // A glyph may touch the edge of the page but not cross it, or its text would be drawn
            // with part of the image missing.
            EXPECT_TRUE(g->rect.origin.x >= 0 && g->rect.origin.y >= 0 &&
                        g->rect.origin.x + g->rect.size.width <= page.width &&
                        g->rect.origin.y + g->rect.size.height <= page.height)
                << "char " << c;
        }
    }
}

// The limits are in seconds and wide on purpose: they catch an empty or runaway sound, not a small
// change in length.
TEST(Sounds, AreRealMp3FilesOfFittingLength) {
    const struct {
        const char* file;
        double minSeconds, maxSeconds;
    } sounds[] = {{"sounds/BG.mp3", 10, 60},
                  {"sounds/sa_gamestart.mp3", 1, 5},
                  {"sounds/sa_button.mp3", 0.05, 0.5},
                  {"sounds/sa_moving.mp3", 0.2, 3},
                  {"sounds/sa_shoot.mp3", 0.1, 1},
                  {"sounds/sa_hit_brick.mp3", 0.1, 1.5},
                  {"sounds/sa_hit_steel.mp3", 0.1, 1.5},
                  {"sounds/sa_hit_tank.mp3", 0.1, 1.5},
                  {"sounds/sa_upgrade.mp3", 0.3, 2},
                  {"sounds/sa_eat_power.mp3", 0.1, 1}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.file);
        Mp3Info info = scanMp3(content::readText(s.file));
        EXPECT_TRUE(info.clean);
        EXPECT_GE(info.seconds(), s.minSeconds);
        EXPECT_LE(info.seconds(), s.maxSeconds);
    }
}
