#include "engine/2d/TMXFields.h"

#include <zlib.h>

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

long parseInteger(const char* text, const char* what) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

double parseReal(const char* text, const char* what) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

}  // namespace

[[noreturn]] void fail(const std::string& message) {
    throw Failure{message};
}

long requiredInteger(const pugi::xml_node& node, const char* name, long min, long max) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        fail(std::string("<") + node.name() + "> has no " + name);
    }
    long value = parseInteger(attribute.value(), name);
    if (value < min || value > max) {
        fail(std::string(name) + " " + attribute.value() + " is out of range");
    }
    return value;
}

long optionalInteger(const pugi::xml_node& node, const char* name, long fallback, long min,
                     long max) {
    return node.attribute(name) ? requiredInteger(node, name, min, max) : fallback;
}

double optionalReal(const pugi::xml_node& node, const char* name, double fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? parseReal(attribute.value(), name) : fallback;
}

Color3B parseColor(const char* text, const char* what) {
    std::string_view hex(text);
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(std::string("bad colour \"") + text + "\" for " + what);
    }
    unsigned long rgb = std::strtoul(std::string(hex).c_str(), nullptr, 16);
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
        if (end == p || *end != ',') {
            fail(std::string("bad points for ") + what);
        }
        p = end + 1;
        double y = std::strtod(p, &end);
        if (end == p || !std::isfinite(x) || !std::isfinite(y)) {
            fail(std::string("bad points for ") + what);
        }
        p = end;
        points.emplace_back(ValueMap{{"x", Value(x)}, {"y", Value(-y)}});
    }
    if (points.empty()) {
        fail(std::string("no points for ") + what);
    }
    return points;
}

std::string siblingResource(const std::string& from, const std::string& reference) {
    std::filesystem::path joined =
        (std::filesystem::path(from).parent_path() / reference).lexically_normal();
    std::string name = joined.generic_string();
    if (name.rfind("..", 0) == 0 || joined.is_absolute()) {
        fail("reference \"" + reference + "\" leaves the resource folders");
    }
    return name;
}

ValueMap readProperties(const pugi::xml_node& owner) {
    ValueMap properties;
    for (pugi::xml_node property : owner.child("properties").children("property")) {
        std::string name = property.attribute("name").value();
        std::string type = property.attribute("type").value();
        pugi::xml_attribute valueAttribute = property.attribute("value");
        const char* text = valueAttribute ? valueAttribute.value() : property.child_value();
        if (type == "int") {
            long v = parseInteger(text, "an int property");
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
        while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (!*p) {
            break;
        }
        if (*p < '0' || *p > '9') {
            fail("CSV tile data holds a non-number");
        }
        errno = 0;
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        if (errno != 0 || value > 0xFFFFFFFFul) {
            fail("CSV tile data holds a number out of range");
        }
        if (gids.size() == expected) {
            fail("tile data is longer than the layer");
        }
        gids.push_back(static_cast<uint32_t>(value));
        p = end;
    }
    return gids;
}

std::vector<uint8_t> inflate(const std::vector<uint8_t>& packed, size_t expected) {
    // One byte more than the layer needs tells a stream that goes on from one that fits.
    std::vector<uint8_t> out(expected + 1);
    z_stream stream{};
    // 32 added to the window bits lets zlib accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        fail("cannot start decompression");
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = ::inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    bool outputFull = stream.avail_out == 0;
    std::string reason = stream.msg != nullptr ? stream.msg : "";
    inflateEnd(&stream);
    if (result == Z_STREAM_END) {
        out.resize(produced);
        return out;
    }
    if (result != Z_OK && result != Z_BUF_ERROR) {
        fail("compressed tile data is corrupt" + (reason.empty() ? "" : ": " + reason));
    }
    fail(outputFull
             ? "tile data is longer than the layer"
             : "compressed tile data is truncated after " + std::to_string(produced) + " bytes");
}

std::vector<uint32_t> decodeBase64(const pugi::xml_node& data, size_t expected) {
    std::optional<std::vector<uint8_t>> bytes = base64::decode(data.child_value());
    if (!bytes) {
        fail("tile data is not valid base64");
    }
    std::string compression = data.attribute("compression").value();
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
        gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    return gids;
}

}  // namespace

std::vector<uint32_t> readTileData(const pugi::xml_node& data, size_t expected) {
    std::string encoding = data.attribute("encoding").value();
    std::vector<uint32_t> gids;
    if (encoding == "csv") {
        gids = decodeCsv(data.child_value(), expected);
    } else if (encoding == "base64") {
        gids = decodeBase64(data, expected);
    } else if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            gids.push_back(static_cast<uint32_t>(optionalInteger(tile, "gid", 0, 0, 0xFFFFFFFFL)));
        }
    } else {
        fail("unknown tile data encoding \"" + encoding + "\"");
    }
    if (gids.size() != expected) {
        fail("tile data holds " + std::to_string(gids.size()) + " tiles for a layer of " +
             std::to_string(expected));
    }
    return gids;
}

}  // namespace tmx
}  // namespace engine
