/*
 * Checks how labels measure, wrap and place text with bitmap, TrueType and default fonts, and what
 * happens when a font cannot be used. The fixture writes one bitmap and one TrueType font into a
 * temporary resource folder, and the tests create labels from those paths. Bitmap sizes are
 * compared exactly because the fixture font's metrics are known; TrueType sizes are compared by
 * ratio or within a tolerance. Failures are observed through LogCapture, so a capture has to exist
 * before the label is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/render/TrueTypeFont.h"
#include "support/EngineTest.h"
#include "support/FixtureFonts.h"

using namespace engine;

namespace {

// The test face with its outlines wiped: it still opens and measures, as a cut-off file does,
// but draws nothing.
std::string faceWithoutOutlines() {
    std::ifstream in(KORVANE_TEST_FONT, std::ios::binary);
    std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Font files store numbers with the highest byte first, so the bytes 00 0F read as 15. The
    // cast to an unsigned byte keeps values from 128 up from turning negative and spoiling the
    // bits above them.
    auto number = [&face](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = (value << 8) | static_cast<uint8_t>(face[at + static_cast<size_t>(i)]);
        }
        return value;
    };
    // The table count is at byte 4 of the header.
    const uint32_t tables = number(4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        // The header takes 12 bytes and each table record 16, so the second record starts at 28.
        // Within a record the tag comes first, the table's offset is at 8 and its length at 12.
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        if (face.compare(record, 4, "glyf") == 0) {
            // The zeros take exactly the room of the outlines, so the offsets of the other tables
            // still hold and the face opens.
            face.replace(number(record + 8, 4), number(record + 12, 4),
                         std::string(number(record + 12, 4), '\0'));
        }
    }
    return face;
}

class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeFixtureBMFont(resources);
        writeFixtureTTF(resources);
    }

    ResourceFolder resources;
};

// The expected widths follow from advances of 10 for "A", 12 for "B" and 5 for the blank: "BA" is
// 22, while "AB" loses 2 to kerning and is 20.
TEST_F(LabelTest, BitmapTextIsAsWideAsItsAdvancesAndKerning) {
    struct Case {
        const char* text;
        Size size;
    } cases[] = {
        {"A", Size(10, 16)},     {"AB", Size(20, 16)},  // kerned 2 closer
        {"BA", Size(22, 16)},                           // no kerning this way round
        {"A B", Size(27, 16)},                          // a blank advances too
        {"坦A", Size(28, 16)},                          // a three-byte character is one glyph
        {"ñ", Size(18, 16)},                            // so is a two-byte one
        {"AZA", Size(20, 16)},                          // the font has no "Z": it is left out
        {"AB\nA", Size(20, 32)},                        // the widest line, every line's height
        {"", Size(0, 16)},
    };
    // One label serves all the cases, so this also shows that setString measures afresh and keeps
    // nothing of the text before.
    Label* label = Label::createWithBMFont("fonts/fixture.fnt", "");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
}

// Bounds are measured from the bottom of the box. In a line of 16, a glyph 8 high that starts 2
// below the top has its lower edge at 16 - 2 - 8 = 6. A box of 40 leaves 24 spare, which lifts the
// line by 24 at the top, 12 in the centre and 0 at the bottom, giving 30, 18 and 6. Two lines
// reach from 6 to 30, hence the height of 24.
TEST_F(LabelTest, BitmapGlyphBoundsAreWhereTheGlyphsLieWhereverTheBoxPutsTheLine) {
    struct Case {
        const char* text;
        float boxHeight;
        TextVAlignment alignment;
        Rect bounds;
    } cases[] = {
        // "A" from 0, "B" from 9 (kerned to 8, one in): both 8 high, 2 below the line's top.
        {"AB", 0, TextVAlignment::TOP, Rect(0, 6, 17, 8)},
        {"AB", 40, TextVAlignment::TOP, Rect(0, 30, 17, 8)},
        {"AB", 40, TextVAlignment::CENTER, Rect(0, 18, 17, 8)},
        {"AB", 40, TextVAlignment::BOTTOM, Rect(0, 6, 17, 8)},
        {"A\nA", 0, TextVAlignment::TOP, Rect(0, 6, 8, 24)},
        {"", 0, TextVAlignment::TOP, Rect()},
    };
    Label* label = Label::createWithBMFont("fonts/fixture.fnt", "");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        // A width of 0 leaves the lines unwrapped; a height of 0 makes the box as high as its
        // lines.
        label->setDimensions(0, c.boxHeight);
        label->setVerticalAlignment(c.alignment);
        label->setString(c.text);
        EXPECT_EQ(label->getGlyphBounds(), c.bounds) << c.text << " in " << c.boxHeight;
    }
}

TEST_F(LabelTest, BitmapTextWrapsBetweenWordsAtTheLineWidth) {
    Label* label =
        Label::createWithBMFont("fonts/fixture.fnt", "AB AB A", TextHAlignment::LEFT, 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 2u);  // "AB AB" is 45 wide; "AB A" is 35
    // The box keeps the line width of 40, although the widest line takes 35, and is two lines of
    // 16 high.
    EXPECT_EQ(label->getContentSize(), Size(40, 32));
    // One word wider than the line breaks between its characters.
    label->setString("AAAAAA");
    // Six times 10 is 60, which needs a second line of 40.
    EXPECT_EQ(label->getLineCount(), 2u);
}

TEST_F(LabelTest, TrueTypeSizeFollowsTextFontSizeAndLines) {
    Label* small = Label::createWithTTF("Korvane", "fonts/sans.ttf", 20);
    Label* large = Label::createWithTTF("Korvane", "fonts/sans.ttf", 40);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    Size one = small->getContentSize();
    // A line is a little taller than the font size, and twice the size is about twice as big.
    EXPECT_GE(one.height, 20);
    EXPECT_LE(one.height, 28);
    EXPECT_GT(one.width, 3 * 20);
    // Glyph sizes are rounded to pixels, so doubling the font size does not double the measures
    // exactly.
    EXPECT_NEAR(large->getContentSize().width, 2 * one.width, 4);
    EXPECT_NEAR(large->getContentSize().height, 2 * one.height, 3);

    small->setString("Korvane\nKorvane");
    EXPECT_EQ(small->getContentSize(), Size(one.width, 2 * one.height));
    small->setString("Korvane Korvane");
    // The blank between the words makes the line wider than two words side by side.
    EXPECT_GT(small->getContentSize().width, 2 * one.width);
    ASSERT_TRUE(small->setFontSize(40));
    // A label changed to size 40 has to measure like one created at that size.
    EXPECT_EQ(small->getContentSize().height, large->getContentSize().height);
}

TEST_F(LabelTest, DimensionsFixTheBoxAndWrapTrueTypeLinesInsideIt) {
    Label* label =
        Label::createWithTTF("one two three four five six", "fonts/sans.ttf", 20, Size(100, 200),
                             TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(100, 200));
    // The whole text is too wide for 100, so it has to wrap; the exact count depends on the face.
    EXPECT_GE(label->getLineCount(), 3u);
    // Each line on its own fits the width.
    Label* probe = Label::createWithTTF("", "fonts/sans.ttf", 20);
    for (const char* word : {"one two", "three four", "five six"}) {
        probe->setString(word);
        EXPECT_LE(probe->getContentSize().width, 100) << word;
    }
    // Only a width: the height follows the lines.
    label->setDimensions(100, 0);
    // The height is worked out from the label's own line height and count, so the check holds for
    // whatever way the face wraps the text.
    EXPECT_EQ(label->getContentSize().height,
              label->getLineHeight() * static_cast<float>(label->getLineCount()));
}

TEST_F(LabelTest, DefaultFaceNeedsNoFontFile) {
    Label* label = Label::createWithSystemFont("--", 32);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_FALSE(label->isBitmapFont());
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, MissingOrMalformedFontsGiveNullAndALogLine) {
    resources.write("fonts/bad.fnt",
                    "common lineHeight=16 base=12\npage id=0 file=\"fixture.png\"\n"
                    "char id=65 x=0 y=0 width=eight height=8 xoffset=0 yoffset=0 xadvance=10\n");
    resources.write("fonts/nopage.fnt",
                    "common lineHeight=16 base=12\npage id=0 file=\"missing.png\"\n");
    resources.write("fonts/notafont.ttf", "plain text, no font");
    // This file opens and gives measures, so it is refused for drawing nothing and not for being
    // unreadable.
    resources.write("fonts/blank.ttf", faceWithoutOutlines());
    struct Case {
        const char* what;
        // The label is made by a function so that loading happens inside the case's capture and
        // not while the table is built.
        std::function<Label*()> make;
    } cases[] = {
        {"bad number", [] { return Label::createWithBMFont("fonts/bad.fnt", "A"); }},
        {"missing page", [] { return Label::createWithBMFont("fonts/nopage.fnt", "A"); }},
        {"missing fnt", [] { return Label::createWithBMFont("fonts/none.fnt", "A"); }},
        {"missing ttf", [] { return Label::createWithTTF("A", "fonts/none.ttf", 20); }},
        {"not a ttf", [] { return Label::createWithTTF("A", "fonts/notafont.ttf", 20); }},
        {"blank ttf", [] { return Label::createWithTTF("A", "fonts/blank.ttf", 20); }},
        {"no size", [] { return Label::createWithTTF("A", "fonts/sans.ttf", 0); }},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_FALSE(capture.text().empty()) << c.what;
    }
}

TEST_F(LabelTest, TheDefaultFaceStandsInForAnUnusableFileWhenAsked) {
    resources.write("fonts/cut.ttf", faceWithoutOutlines());
    // The switch is shared by all fonts, so a destructor turns it off even when a failed ASSERT
    // leaves the test early.
    struct StandIn {
        StandIn() { TrueTypeFont::setDefaultFaceStandsIn(true); }
        ~StandIn() { TrueTypeFont::setDefaultFaceStandsIn(false); }
    };
    auto standingIn = std::make_unique<StandIn>();
    Size standIn;
    // One file does not exist and the other opens but draws nothing; both have to lead to the
    // default face.
    for (const char* file : {"fonts/gone.ttf", "fonts/cut.ttf"}) {
        LogCapture first;
        Label* label = Label::createWithTTF("Loading", file, 30);
        ASSERT_NE(label, nullptr) << file;
        EXPECT_TRUE(
            first.contains(std::string(file) + " cannot be used; the default face stands in"))
            << first.text();
        standIn = label->getContentSize();
        // The file was reported once; later labels take the default face without a word.
        LogCapture later;
        EXPECT_NE(Label::createWithTTF("Loading", file, 30), nullptr);
        EXPECT_TRUE(later.text().empty()) << later.text();
    }
    // Equal size for the same text and font size shows that it was the default face that stood in.
    EXPECT_EQ(standIn, Label::createWithSystemFont("Loading", 30)->getContentSize());
    standingIn.reset();
    // With the switch off the same file fails again, so the earlier substitution is not
    // remembered.
    EXPECT_EQ(Label::createWithTTF("Loading", "fonts/gone.ttf", 30), nullptr);
}

TEST_F(LabelTest, AFailedFontChangeKeepsTheOldFont) {
    Label* label = Label::createWithTTF("Lv. 1", "fonts/sans.ttf", 20);
    ASSERT_NE(label, nullptr);
    Size before = label->getContentSize();
    LogCapture capture;
    EXPECT_FALSE(label->setFontFile("fonts/none.ttf"));
    EXPECT_TRUE(capture.contains("fonts/none.ttf"));
    EXPECT_EQ(label->getFontFile(), "fonts/sans.ttf");
    // Unchanged file name and size together show that the failed change left the label as it was.
    EXPECT_EQ(label->getContentSize(), before);
}

}  // namespace
