/*
 * Parses bitmap font descriptions held as text and checks the glyphs, pages and kerning that come
 * out, then checks that broken descriptions give null and a log line. No font file or picture is
 * read: the second argument of parse is just the path from which the picture's folder is taken.
 */
#include <gtest/gtest.h>

#include "engine/2d/BMFontConfiguration.h"
#include "engine/base/Log.h"

using engine::BMFontConfiguration;

namespace {

// Glyphs are listed by character code: 65 is "A", 86 is "V" and 32 the blank, which has no area
// yet still advances by 18.
const char* kFont =
    R"(info face="Red" size=72 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=80 base=64 scaleW=256 scaleH=256 pages=1 packed=0
page id=0 file="tank_font_72.png"
chars count=3
char id=65   x=0    y=0    width=40   height=52   xoffset=1  yoffset=12  xadvance=42  page=0  chnl=15
char id=86   x=41   y=0    width=38   height=52   xoffset=-2 yoffset=12  xadvance=36  page=0  chnl=15
char id=32   x=0    y=0    width=0    height=0    xoffset=0  yoffset=0   xadvance=18  page=0  chnl=15
kernings count=1
kerning first=65 second=86 amount=-4
)";

TEST(BMFontConfigurationTest, ReadsGlyphsPagesAndKerning) {
    auto font = BMFontConfiguration::parse(kFont, "fonts/tank_font_72.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, "Red");
    EXPECT_EQ(font->fontSize, 72);
    EXPECT_EQ(font->lineHeight, 80);
    EXPECT_EQ(font->base, 64);
    // The picture is named relative to the font file, so the folder "fonts/" is put in front of
    // it.
    EXPECT_EQ(font->pages, std::vector<std::string>{"fonts/tank_font_72.png"});
    const BMFontConfiguration::Glyph* v = font->findGlyph('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->rect, engine::Rect(41, 0, 38, 52));
    // A negative offset is legal and moves the glyph left, unlike a negative x, which the next
    // test expects to be refused.
    EXPECT_EQ(v->xOffset, -2);
    EXPECT_EQ(v->xAdvance, 36);
    EXPECT_EQ(font->getKerning('A', 'V'), -4);
    // Kerning belongs to an ordered pair; a pair that is not listed gets 0.
    EXPECT_EQ(font->getKerning('V', 'A'), 0);
    EXPECT_EQ(font->findGlyph('Z'), nullptr);
}

TEST(BMFontConfigurationTest, BadNumbersAndMissingPartsGiveALogLineAndNothing) {
    // Each text is broken in one way, and logged is a part of the message expected for it. A
    // number with letters behind it, such as 4x, must be refused whole and not read as 4. The page
    // number 3 fails because the text declares page 0 alone.
    struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {"common lineHeight=80 base=64\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4x "
         "height=5 "
         "xoffset=0 yoffset=0 xadvance=4",
         "bad number \"4x\" for width"},
        {"common lineHeight=80 base=64\npage id=0 file=\"a.png\"\nchar id=65 x=-1 y=0 width=4 "
         "height=5 "
         "xoffset=0 yoffset=0 xadvance=4",
         "bad number \"-1\" for x"},
        {"common lineHeight=80 base=64\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4 "
         "height=5",
         "missing xoffset"},
        {"common lineHeight=eighty base=64\npage id=0 file=\"a.png\"", "lineHeight"},
        {"page id=0 file=\"a.png\"", "no common line"},
        {"common lineHeight=80 base=64", "no page"},
        {"common lineHeight=80 base=64\npage id=0 file=\"../../x.png\"", "no usable picture"},
        {"common lineHeight=80 base=64\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4 "
         "height=5 "
         "xoffset=0 yoffset=0 xadvance=4 page=3",
         "missing page"},
        // A garbled glyph line would otherwise pass for a line of an unknown tag.
        {"common lineHeight=80 base=64\npage id=0 file=\"a.png\"\n\xE3\xE8\xE1\xF2 id=65",
         "not UTF-8 text"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier message from satisfying a later check.
        engine::LogCapture capture;
        EXPECT_EQ(BMFontConfiguration::parse(c.text, "fonts/bad.fnt"), nullptr) << c.text;
        EXPECT_TRUE(capture.contains(c.logged)) << capture.text();
    }
}

}  // namespace
