/*
 * Puts pictures and fonts through a full round in memory and on disk: pixels are saved as PNG,
 * read back and compared, rows are turned over, and a line of text is measured and then drawn into
 * a bare RGBA buffer. For the refusals, a good file is cut short or replaced by bytes of another
 * kind, and both a failed result and a log line naming the input are expected. getPixel returns
 * red in the highest byte and alpha in the lowest, so 0xff0000ff is opaque red. Files go to
 * scratch paths that each test removes itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TrueTypeFont.h"

using engine::Image;
using engine::TrueTypeFont;

namespace {

// The picture and text libraries differ between the desktop and the browser build; both
// builds run these, so each must read, write and draw the same way.

// Of this process alone: the suites of other build trees write theirs at the same time.
std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("korvane-picture-face-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// A file that cannot be opened gives an empty vector and no error, so callers find out from the
// size or from the decoding that follows.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed when the statement ends, so the file is complete when the
// function returns.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(PictureTest, APngWrittenAndReadAgainHasItsPixelsPremultiplied) {
    // Opaque red, half-transparent white, fully transparent green; opaque blue, black, grey.
    const std::vector<uint8_t> straight = {255, 0,   0, 255, 255, 255, 255, 128,
                                           0,   255, 0, 0,   0,   0,   255, 255,
                                           0,   0,   0, 255, 128, 128, 128, 255};
    Image written;
    // The last argument says whether the colours are already multiplied by alpha. Here they are
    // not, while the picture read back below reports that its own are.
    ASSERT_TRUE(written.initWithRGBA(3, 2, straight, false));
    const std::string path = scratchPath("round.png");
    ASSERT_TRUE(written.saveToPNG(path));

    const std::vector<uint8_t> bytes = readBytes(path);
    // A second Image, so that the pixels compared can come from nowhere but the file.
    Image read;
    ASSERT_TRUE(read.initWithMemory(bytes.data(), bytes.size(), "round.png"));
    EXPECT_EQ(read.getWidth(), 3);
    EXPECT_EQ(read.getHeight(), 2);
    EXPECT_TRUE(read.hasPremultipliedAlpha());
    EXPECT_EQ(read.getPixel(0, 0), 0xff0000ffu);
    // White at alpha 128 becomes 255 * 128 / 255 = 128, or 0x80, in each channel. The transparent
    // green after it is multiplied by 0 and loses its colour entirely.
    EXPECT_EQ(read.getPixel(1, 0), 0x80808080u);
    EXPECT_EQ(read.getPixel(2, 0), 0x00000000u);
    EXPECT_EQ(read.getPixel(0, 1), 0x0000ffffu);
    EXPECT_EQ(read.getPixel(2, 1), 0x808080ffu);
    std::filesystem::remove(path);
}

// A picture read back from the GL comes bottom row first: turned over, each row lands on its
// mirror row, the middle one of an odd height staying where it is.
TEST(PictureTest, TurningOverSwapsEachRowWithItsMirrorRow) {
    for (int height : {1, 2, 3, 4}) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 2; ++x) {
                // Red holds the row and green the column, so a pixel tells where it came from
                // after the flip.
                pixels.insert(pixels.end(),
                              {static_cast<uint8_t>(y), static_cast<uint8_t>(x), 0, 255});
            }
        }
        Image image;
        ASSERT_TRUE(image.initWithRGBA(2, height, pixels, true));
        image.flipVertically();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 2; ++x) {
                // With 3 rows, the pixel at x 1, y 0 must come from row 3 - 1 - 0 = 2 and read
                // 0x020100ff. For y 1 the sum gives 1 again, the middle row that stays.
                const uint32_t wanted = (static_cast<uint32_t>(height - 1 - y) << 24) |
                                        (static_cast<uint32_t>(x) << 16) | 0xffu;
                EXPECT_EQ(image.getPixel(x, y), wanted) << height << " rows, at " << x << "," << y;
            }
        }
    }
}

TEST(PictureTest, BytesThatAreNoPictureAreRefusedWithALogLine) {
    Image written;
    ASSERT_TRUE(written.initWithRGBA(2, 2, std::vector<uint8_t>(16, 200), false));
    const std::string path = scratchPath("whole.png");
    ASSERT_TRUE(written.saveToPNG(path));
    const std::vector<uint8_t> whole = readBytes(path);
    std::filesystem::remove(path);

    // Nothing at all, plain text, and the first half of a real PNG. The last one begins with a
    // valid signature, so looking at the first bytes is not enough to refuse it.
    const std::vector<uint8_t> cases[] = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
        std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        engine::LogCapture capture;
        Image image;
        // In the empty case data() may be a null pointer, passed with size 0.
        EXPECT_FALSE(image.initWithMemory(bytes.data(), bytes.size(), "bad.png")) << bytes.size();
        EXPECT_NE(capture.text().find("Image: cannot decode bad.png"), std::string::npos)
            << capture.text();
    }
}

TEST(FaceTest, TheDefaultFaceMeasuresAndDrawsALine) {
    const std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open("", 20);
    ASSERT_NE(font, nullptr);
    // A range of 1 to 1.5 times the size asked for, since the font libraries of the two builds
    // need not agree on one number.
    EXPECT_GE(font->getLineHeight(), 20);
    EXPECT_LE(font->getLineHeight(), 30);
    EXPECT_EQ(font->measure(""), 0);
    EXPECT_LT(font->measure("ii"), font->measure("WW"));
    EXPECT_LT(font->measure("Tank"), font->measure("Tanks"));
    EXPECT_GT(font->measure("坦克"), 0);  // drawn from the face's own glyphs or its stand-in

    // Two spare pixels on each side: the line is drawn from x 2 and the buffer is 4 wider than its
    // measure.
    const int width = font->measure("Tank") + 4;
    const int height = font->getLineHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    font->render("Tank", pixels, width, 2, 0);
    int inked = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // White multiplied by alpha has the same value in colour and alpha, so a pixel at the edge
        // of a letter with alpha 100 must have 100 in red and green as well.
        ASSERT_TRUE(pixels[i] == pixels[i + 3] && pixels[i + 1] == pixels[i + 3]) << "not white";
        inked += pixels[i + 3] > 128 ? 1 : 0;
    }
    // More than a twentieth of the area must be over half covered. For a 60 by 24 buffer that is
    // more than 72 pixels, which stray marks would not reach.
    EXPECT_GT(inked, width * height / 20);
    // The two columns left of the line stay clear.
    for (int y = 0; y < height; ++y) {
        // y * width * 4 is where row y begins, and 3 more is the alpha of its leftmost pixel.
        EXPECT_EQ(pixels[static_cast<size_t>(y) * width * 4 + 3], 0) << y;
    }
}

TEST(FaceTest, AFontFileCutShortOrOfAnotherKindIsRefusedWithALogLine) {
    const std::vector<uint8_t> face = readBytes(KORVANE_TEST_FONT);
    // Also guards the cuts below: on an empty or very short read, begin() + 4000 would point past
    // the end.
    ASSERT_GT(face.size(), 100000u);
    const std::vector<uint8_t> cases[] = {
        std::vector<uint8_t>(face.begin(), face.begin() + 4000),
        std::vector<uint8_t>(face.begin(), face.begin() + static_cast<long>(face.size() / 2)),
        {'<', 'p', 'l', 'i', 's', 't', '/', '>'},
    };
    const std::string folder = scratchPath("fonts");
    std::filesystem::create_directories(folder);
    // The fonts are opened by bare name, so their folder has to be among the search paths.
    engine::FileUtils::getInstance()->addSearchPath(folder);
    int index = 0;
    for (const std::vector<uint8_t>& bytes : cases) {
        const std::string name = "damaged-" + std::to_string(index++) + ".ttf";
        writeBytes(folder + "/" + name, bytes);
        engine::LogCapture capture;
        EXPECT_EQ(TrueTypeFont::open(name, 20), nullptr) << bytes.size();
        EXPECT_NE(capture.text().find("Font: "), std::string::npos) << bytes.size();
        EXPECT_NE(capture.text().find(name), std::string::npos) << capture.text();
        // "cannot find" would mean that the file was never reached. Its absence shows that the
        // font was refused for its bytes.
        EXPECT_EQ(capture.text().find("cannot find"), std::string::npos) << capture.text();
    }
    // FileUtils is shared by the whole process, so the added path would otherwise stay for later
    // tests and point to a deleted folder.
    engine::FileUtils::getInstance()->resetSearchPaths();
    std::filesystem::remove_all(folder);
}

}  // namespace
