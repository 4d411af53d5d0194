/*
 * Turns the attributes, text and child elements of a parsed TMX document into numbers, colours,
 * points, properties and tile GIDs. Text is checked as it is converted, and a value that does not
 * parse or lies out of range goes to fail(), whose exception ends the reading, so callers need not
 * test what they get back. The attribute readers share parseInteger and parseReal. readTileData
 * picks a decoder by the data's encoding, then holds the result of each to the same tile count.
 * Nothing is kept between calls.
 */
#include "engine/2d/TMXFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/2d/TMXMapInfo.h"
#include "engine/base/Base64.h"

namespace engine {
namespace tmx {

namespace {

// 64 bits on every platform: a GID with its flip bits does not fit the browser's 32-bit long.
int64_t parseInteger(const char* text, const char* what) {
    // strtoll reports overflow through errno but does not clear it, so an old error would
    // otherwise refuse a good number. The end pointer catches the rest: "abc" leaves it at the
    // start, "12px" leaves it on the "p".
    errno = 0;
    char* end = nullptr;
    const int64_t value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

double parseReal(const char* text, const char* what) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // An overflowing number such as 1e999 comes back as infinity, so this test refuses it together
    // with the "inf" and "nan" that strtod accepts.
    if (end == text || *end != '\0' || !std::isfinite(value)) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

}  // namespace

[[noreturn]] void fail(const std::string& message) {
    throw Failure{message};
}

const std::string& attributeOf(const XmlElement& node, const char* name) {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string kNone;
    const std::string* value = node.attribute(name);
    return value != nullptr ? *value : kNone;
}

int64_t requiredInteger(const XmlElement& node, const char* name, int64_t min, int64_t max) {
    const std::string* attribute = node.attribute(name);
    if (attribute == nullptr) {
        fail("<" + node.name + "> has no " + name);
    }
    const int64_t value = parseInteger(attribute->c_str(), name);
    // Both bounds are allowed values. Callers cast the result to narrower types, so the range they
    // pass must fit the type they cast to.
    if (value < min || value > max) {
        fail(std::string(name) + " " + *attribute + " is out of range");
    }
    return value;
}

int64_t optionalInteger(const XmlElement& node, const char* name, int64_t fallback, int64_t min,
                        int64_t max) {
    // The fallback is not held to the range. An attribute that is present but bad still fails
    // instead of falling back.
    return node.attribute(name) != nullptr ? requiredInteger(node, name, min, max) : fallback;
}

double optionalReal(const XmlElement& node, const char* name, double fallback) {
    const std::string* attribute = node.attribute(name);
    return attribute != nullptr ? parseReal(attribute->c_str(), name) : fallback;
}

Color3B parseColor(const char* text, const char* what) {
    std::string_view hex(text);
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    // strtoul would stop quietly at the first character that is no hex digit, so the digits are
    // checked beforehand. Eight digits, with an alpha pair, are refused too.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(std::string("bad colour \"") + text + "\" for " + what);
    }
    unsigned long rgb = std::strtoul(std::string(hex).c_str(), nullptr, 16);
    // Each cast keeps the low eight bits: "ff8000" gives 255, then 0xff80 cut to 128, then 0.
    return Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                   static_cast<uint8_t>(rgb));
}

ValueVector parsePoints(const char* text, const char* what) {
    ValueVector points;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (!*p) {
            break;
        }
        char* end = nullptr;
        double x = std::strtod(p, &end);
        // The comma has to follow x directly; "1 ,2" is refused.
        if (end == p || *end != ',') {
            fail(std::string("bad points for ") + what);
        }
        p = end + 1;
        double y = std::strtod(p, &end);
        if (end == p || !std::isfinite(x) || !std::isfinite(y)) {
            fail(std::string("bad points for ") + what);
        }
        // Reading goes on right behind y, so a stray character there, as in "1,2;3,4", makes the
        // next strtod fail.
        p = end;
        // "0,0 32,16" becomes (0, 0) and (32, -16).
        points.emplace_back(ValueMap{{"x", Value(x)}, {"y", Value(-y)}});
    }
    if (points.empty()) {
        fail(std::string("no points for ") + what);
    }
    return points;
}

std::string siblingResource(const std::string& from, const std::string& reference) {
    // From "maps/a.tmx", "../tiles/b.png" becomes "tiles/b.png", while "../../b.png" still starts
    // with ".." once normalised and is refused. An absolute reference replaces the folder in the
    // join, which is why that is tested as well.
    std::filesystem::path joined =
        (std::filesystem::path(from).parent_path() / reference).lexically_normal();
    std::string name = joined.generic_string();
    if (name.rfind("..", 0) == 0 || joined.is_absolute()) {
        fail("reference \"" + reference + "\" leaves the resource folders");
    }
    return name;
}

ValueMap readProperties(const XmlElement& owner) {
    ValueMap properties;
    const XmlElement* list = owner.child("properties");
    if (list == nullptr) {
        return properties;
    }
    for (const XmlElement& property : list->children) {
        if (property.name != "property") {
            continue;
        }
        const std::string& name = attributeOf(property, "name");
        const std::string& type = attributeOf(property, "type");
        const std::string* valueAttribute = property.attribute("value");
        // A property without a value attribute carries its value as the element's text, as strings
        // of several lines do.
        const char* text =
            valueAttribute != nullptr ? valueAttribute->c_str() : property.text.c_str();
        if (type == "int") {
            const int64_t v = parseInteger(text, "an int property");
            if (v > INT32_MAX || v < INT32_MIN) {
                fail("int property " + name + " is out of range");
            }
            properties[name] = Value(static_cast<int>(v));
        } else if (type == "float") {
            properties[name] = Value(parseReal(text, "a float property"));
        } else if (type == "bool") {
            if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0) {
                fail("bool property " + name + " is neither true nor false");
            }
            properties[name] = Value(std::strcmp(text, "true") == 0);
        } else {
            // A property with no type, or with one not handled above, keeps its text. When a name
            // occurs twice, the later one replaces the earlier.
            properties[name] = Value(std::string(text));
        }
    }
    return properties;
}

namespace {

std::vector<uint32_t> decodeCsv(const char* text, size_t expected) {
    std::vector<uint32_t> gids;
    gids.reserve(expected);
    const char* p = text;
    while (*p) {
        // Commas and white space are skipped as one run, so line ends and a trailing comma add no
        // tile.
        while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (!*p) {
            break;
        }
        // strtoul would take a sign and turn "-1" into a huge number, so a number has to start
        // with a digit.
        if (*p < '0' || *p > '9') {
            fail("CSV tile data holds a non-number");
        }
        errno = 0;
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        // Where unsigned long has 64 bits the comparison finds a number too large for a GID; where
        // it has 32, errno does.
        if (errno != 0 || value > 0xFFFFFFFFul) {
            fail("CSV tile data holds a number out of range");
        }
        // Tested before adding, so the list does not grow past the layer's size.
        if (gids.size() == expected) {
            fail("tile data is longer than the layer");
        }
        gids.push_back(static_cast<uint32_t>(value));
        p = end;
    }
    return gids;
}

std::vector<uint32_t> decodeBase64(const XmlElement& data, size_t expected) {
    std::optional<std::vector<uint8_t>> bytes = base64::decode(data.text);
    if (!bytes) {
        fail("tile data is not valid base64");
    }
    const std::string& compression = attributeOf(data, "compression");
    if (compression == "zlib" || compression == "gzip") {
        bytes = inflate(*bytes, expected * 4);
    } else if (!compression.empty()) {
        fail("unknown compression \"" + compression + "\"");
    }
    if (bytes->size() % 4 != 0) {
        fail("tile data is not a whole number of tiles");
    }
    std::vector<uint32_t> gids(bytes->size() / 4);
    for (size_t i = 0; i < gids.size(); ++i) {
        const uint8_t* b = bytes->data() + 4 * i;
        // The lowest byte comes first: 05 00 00 80 gives 0x80000005. The top byte is widened to
        // unsigned before the shift, since 128 or more shifted by 24 does not fit an int.
        gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    return gids;
}

}  // namespace

std::vector<uint32_t> readTileData(const XmlElement& data, size_t expected) {
    const std::string& encoding = attributeOf(data, "encoding");
    std::vector<uint32_t> gids;
    if (encoding == "csv") {
        gids = decodeCsv(data.text.c_str(), expected);
    } else if (encoding == "base64") {
        gids = decodeBase64(data, expected);
    } else if (encoding.empty()) {
        // Without an encoding each <tile> child is one cell, and one without a gid is an empty
        // tile.
        for (const XmlElement& tile : data.children) {
            if (tile.name == "tile") {
                gids.push_back(
                    static_cast<uint32_t>(optionalInteger(tile, "gid", 0, 0, 0xFFFFFFFFL)));
            }
        }
    } else {
        fail("unknown tile data encoding \"" + encoding + "\"");
    }
    // The decoders may return too few tiles, and some too many. Callers index the list by row and
    // column, so it must match the layer exactly.
    if (gids.size() != expected) {
        fail("tile data holds " + std::to_string(gids.size()) + " tiles for a layer of " +
             std::to_string(expected));
    }
    return gids;
}

}  // namespace tmx
}  // namespace engine
