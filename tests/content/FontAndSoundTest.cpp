/*
 * Checks the bitmap fonts and sounds by parsing their raw bytes, independently of the engine. The
 * font test splits each description line into fields and holds the glyph boxes, ids and page
 * against the picture's real size. The sound test hops through a file frame by frame and derives
 * its length from the frame count. A file that cannot be opened reads as empty text, which fails
 * the glyph count or leaves the scan not clean.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ResourceFiles.h"

namespace {

// The "key=value" pairs of one BMFont text line; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    // The first word is the line's tag, such as char or page, so it is read and dropped before the
    // pairs.
    std::string word;
    in >> word;
    while (in >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = word.substr(eq + 1);
        // For file="a.png" this stores a.png under the key file.
        if (!value.empty() && value.front() == '"')
            value = value.substr(1, value.size() - 2);
        out[word.substr(0, eq)] = value;
    }
    return out;
}

struct Mp3Info {
    bool clean = false;  // nothing but MPEG-1 layer III frames from start to end
    int frames = 0;
    // A layer III frame of MPEG-1 holds 1152 samples, so 100 frames last about 2.61 seconds.
    double seconds() const { return frames * 1152.0 / 44100.0; }
};

// Any early return leaves clean false, so a tag block before the first frame or stray bytes
// between frames fail the file.
Mp3Info scanMp3(const std::string& bytes) {
    // Bitrates by the upper four bits of the third header byte; the zeros at both ends mark values
    // without a usable rate and are rejected.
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
        if (bitrate == 0)
            return info;
        // Frame length in bytes, plus one when the padding bit is set: at 128 kbps it is 417, or
        // 418 with padding.
        at += 144000 * bitrate / 44100 + ((b(2) >> 1) & 1);
        ++info.frames;
    }
    // A last frame that is cut short pushes the position past the end, so equality fails; the
    // frame count rejects an empty file.
    info.clean = at == bytes.size() && info.frames > 0;
    return info;
}

}  // namespace

TEST(BitmapFonts, CoverPrintableTextAndPointAtTheirPage) {
    // The number is the expected info size; 0 skips that check.
    const std::pair<const char*, int> fonts[] = {{"fonts/tank.fnt", 0},
                                                 {"fonts/tank_font_72.fnt", 72}};
    for (const auto& [file, size] : fonts) {
        SCOPED_TRACE(file);
        std::istringstream text(content::readText(file));
        std::map<std::string, std::string> common, page;
        std::set<int> ids;
        // The -1 can match no id count, so a font without a chars line fails.
        int declared = -1, width = 0, height = 0;
        for (std::string line; std::getline(text, line);) {
            std::string tag = line.substr(0, line.find(' '));
            auto f = fields(line);
            if (tag == "info" && size > 0) {
                EXPECT_EQ(std::stoi(f["size"]), size);
            }
            if (tag == "common")
                common = f;
            if (tag == "page")
                page = f;
            if (tag == "chars")
                declared = std::stoi(f["count"]);
            if (tag != "char")
                continue;
            // The common line must come before the first char line, because the sheet size is read
            // from it.
            ASSERT_FALSE(common.empty());
            width = std::stoi(common["scaleW"]);
            height = std::stoi(common["scaleH"]);
            int x = std::stoi(f["x"]), y = std::stoi(f["y"]), w = std::stoi(f["width"]),
                h = std::stoi(f["height"]);
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height)
                << "char " << f["id"];
            EXPECT_GT(std::stoi(f["xadvance"]), 0) << "char " << f["id"];
            ids.insert(std::stoi(f["id"]));
        }
        // Ids are collected in a set, so a repeated glyph makes the declared count too high.
        EXPECT_EQ(declared, static_cast<int>(ids.size()));
        for (int id = 32; id <= 126; ++id)
            EXPECT_EQ(ids.count(id), 1u) << "char " << id;
        EXPECT_EQ(page["id"], "0");
        content::PixelSize picture = content::pngSize("fonts/" + page["file"]);
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        EXPECT_GT(std::stoi(common["lineHeight"]), std::stoi(common["base"]));
    }
}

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
