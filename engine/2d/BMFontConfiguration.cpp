/*
 * Reads a bitmap font's text description into pages, glyphs and kerning pairs, or gives back
 * nothing at all. The first word of a line picks its branch, readPairs splits the rest, and a
 * LineReader turns the values into range-checked numbers. They share one error string: once it is
 * set the loop ends, and the font is dropped with a log line. What depends on several lines, such
 * as a glyph's page, is checked after the last one.
 */
#include "engine/2d/BMFontConfiguration.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/UTF8.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Pages and glyph rectangles beyond these are no font we make.
constexpr long kMaxPages = 64;
constexpr long kMaxCoordinate = 1 << 16;

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> readPairs(const std::string& line, size_t from) {
    std::map<std::string, std::string> pairs;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        size_t equals = line.find('=', i);
        // Whatever follows the last pair without an equals sign is dropped.
        if (equals == std::string::npos) {
            break;
        }
        std::string key = line.substr(i, equals - i);
        size_t start = equals + 1;
        std::string value;
        if (start < line.size() && line[start] == '"') {
            // A quoted value may hold spaces and equals signs; one that is never closed runs to
            // the end of the line.
            size_t close = line.find('"', start + 1);
            if (close == std::string::npos) {
                close = line.size();
            }
            value = line.substr(start + 1, close - start - 1);
            // For an unclosed quote this lands one past the end of the line, which the loop's
            // "less than" test still ends on.
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", start);
            if (end == std::string::npos) {
                end = line.size();
            }
            value = line.substr(start, end - start);
            i = end;
        }
        // A key given twice keeps its later value.
        pairs[key] = value;
    }
    return pairs;
}

// Holds a reference to the caller's error string, which must outlive it.
class LineReader {
public:
    LineReader(std::map<std::string, std::string> pairs, std::string& error)
        : _pairs(std::move(pairs)), _error(error) {}

    // Both limits are allowed values. On a failure the fallback comes back, so callers can go on
    // using the result and look at the error later. A key that is not required may be missing, but
    // a bad value for it is still an error.
    long number(const char* key, long min, long max, long fallback = 0, bool required = true) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) {
            if (required && _error.empty()) {
                _error = std::string("missing ") + key;
            }
            return fallback;
        }
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(it->second.c_str(), &end, 10);
        // The tests refuse in turn a text with no digits, leftovers as in "12px", a number too
        // large for long, and one outside the limits.
        if (end == it->second.c_str() || *end != '\0' || errno != 0 || value < min || value > max) {
            if (_error.empty()) {
                _error = std::string("bad number \"") + it->second + "\" for " + key;
            }
            return fallback;
        }
        return value;
    }
    // A missing key reads as empty text and sets no error; the caller decides whether that
    // matters.
    std::string text(const char* key) const {
        auto it = _pairs.find(key);
        return it == _pairs.end() ? std::string() : it->second;
    }

private:
    std::map<std::string, std::string> _pairs;
    std::string& _error;
};

}  // namespace

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text,
                                                                const std::string& resourceName) {
    // Lines of unknown tags are skipped, as the format allows; in a damaged file that would
    // silently drop the glyphs of every line its garbled bytes reach.
    if (!utf8::isValid(text)) {
        log("BMFont: cannot load %s: it is not UTF-8 text", resourceName.c_str());
        return nullptr;
    }
    auto font = std::make_unique<BMFontConfiguration>();
    std::istringstream in{std::string(text)};
    std::string line;
    std::string error;
    bool sawCommon = false;
    int lineNumber = 0;
    std::filesystem::path folder = std::filesystem::path(resourceName).parent_path();
    while (error.empty() && std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A line without a space is all tag: substr takes the whole line and the reader gets no
        // pairs.
        size_t space = line.find(' ');
        std::string tag = line.substr(0, space);
        LineReader reader(readPairs(line, space == std::string::npos ? line.size() : space), error);
        if (tag == "info") {
            font->face = reader.text("face");
            font->fontSize = static_cast<int>(reader.number("size", -4096, 4096));
        } else if (tag == "common") {
            sawCommon = true;
            font->lineHeight = static_cast<int>(reader.number("lineHeight", 1, 4096));
            font->base = static_cast<int>(reader.number("base", 0, 4096));
        } else if (tag == "page") {
            auto id = static_cast<size_t>(reader.number("id", 0, kMaxPages - 1));
            std::string file = reader.text("file");
            std::filesystem::path page = (folder / file).lexically_normal();
            // Normalizing moves any ".." that climbs out of the starting folder to the front, so
            // looking there is enough: "fonts" with "../../a.png" becomes "../a.png" and is
            // refused. An absolute file name replaces the folder when joined, which is why the
            // joined path is tested.
            if (file.empty() || page.is_absolute() || page.generic_string().rfind("..", 0) == 0) {
                error = "page " + std::to_string(id) + " names no usable picture";
            } else {
                // Pages may come in any order. If page 3 comes first the list grows to 4 and pages
                // 0 to 2 have empty names until their own lines fill them; BitmapFont::load
                // refuses a page still empty.
                if (font->pages.size() <= id) {
                    font->pages.resize(id + 1);
                }
                font->pages[id] = page.generic_string();
            }
        } else if (tag == "char") {
            Glyph glyph;
            auto id = static_cast<uint32_t>(reader.number("id", 0, 0x10FFFF));
            // Values up to the coordinate limit fit a float exactly.
            float x = static_cast<float>(reader.number("x", 0, kMaxCoordinate));
            float y = static_cast<float>(reader.number("y", 0, kMaxCoordinate));
            float w = static_cast<float>(reader.number("width", 0, kMaxCoordinate));
            float h = static_cast<float>(reader.number("height", 0, kMaxCoordinate));
            glyph.rect = Rect(x, y, w, h);
            glyph.xOffset =
                static_cast<int>(reader.number("xoffset", -kMaxCoordinate, kMaxCoordinate));
            glyph.yOffset =
                static_cast<int>(reader.number("yoffset", -kMaxCoordinate, kMaxCoordinate));
            glyph.xAdvance =
                static_cast<int>(reader.number("xadvance", -kMaxCoordinate, kMaxCoordinate));
            glyph.page = static_cast<int>(reader.number("page", 0, kMaxPages - 1, 0, false));
            font->glyphs[id] = glyph;
        } else if (tag == "kerning") {
            auto first = static_cast<uint64_t>(reader.number("first", 0, 0x10FFFF));
            auto second = static_cast<uint64_t>(reader.number("second", 0, 0x10FFFF));
            int amount = static_cast<int>(reader.number("amount", -kMaxCoordinate, kMaxCoordinate));
            // The first character sits in the upper 32 bits, so the pair 65, 86 is a different
            // entry from 86, 65. getKerning must build its key the same way.
            font->kernings[(first << 32) | second] = amount;
        }
        if (!error.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
        }
    }
    if (error.empty() && !sawCommon) {
        error = "no common line";
    }
    if (error.empty() && font->pages.empty()) {
        error = "no page";
    }
    // Checked only now because a char line may come before the line of its page. With one page, a
    // glyph on page 1 fails here.
    for (const auto& [id, glyph] : font->glyphs) {
        if (error.empty() && static_cast<size_t>(glyph.page) >= font->pages.size()) {
            error = "glyph " + std::to_string(id) + " is on a missing page";
        }
    }
    if (!error.empty()) {
        log("BMFont: cannot load %s: %s", resourceName.c_str(), error.c_str());
        return nullptr;
    }
    return font;
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::load(const std::string& resourceName) {
    std::string text = FileUtils::getInstance()->getStringFromFile(resourceName);
    // An empty file is reported just like one that cannot be read.
    if (text.empty()) {
        log("BMFont: cannot read %s", resourceName.c_str());
        return nullptr;
    }
    return parse(text, resourceName);
}

// The pointer leads into the glyph map, so it is good only while the font lives and keeps that
// entry.
const BMFontConfiguration::Glyph* BMFontConfiguration::findGlyph(uint32_t codePoint) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    auto it = kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return it == kernings.end() ? 0 : it->second;
}

}  // namespace engine
