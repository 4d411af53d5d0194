#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/io/XmlDocument.h"

// Readers of the pieces of a TMX document, for the map reader alone. Reading a map stops at its
// first problem: each reader then throws a Failure that says what and where, and
// TMXMapInfo::parse turns it into the one log line of the refusal.
namespace engine {
namespace tmx {

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message);

int64_t requiredInteger(const XmlElement& node, const char* name, int64_t min, int64_t max);
int64_t optionalInteger(const XmlElement& node, const char* name, int64_t fallback, int64_t min,
                        int64_t max);
double optionalReal(const XmlElement& node, const char* name, double fallback);
// "ff00ff" or "#ff00ff", as the editor writes colours.
Color3B parseColor(const char* text, const char* what);
// "x,y x,y ..." in the editor's y-down pixels, as {"x", "y"} maps with y up.
ValueVector parsePoints(const char* text, const char* what);
// A file referenced from `from`, as a resource name: relative to the referring file's folder.
std::string siblingResource(const std::string& from, const std::string& reference);
// The <properties> of an element, typed as the editor declares them.
ValueMap readProperties(const XmlElement& owner);
// The GIDs of a layer's <data>, each with its flip bits, exactly `expected` of them, from CSV,
// XML tiles or base64 (plain, zlib or gzip).
std::vector<uint32_t> readTileData(const XmlElement& data, size_t expected);
// Unpacks zlib or gzip data that should give `expected` bytes: the compression library's part,
// zlib on the desktop and stb in the browser build. Fails on data that is corrupt, cut short or
// longer than expected.
std::vector<uint8_t> inflate(const std::vector<uint8_t>& packed, size_t expected);
// The value of an attribute, "" when it is missing.
const std::string& attributeOf(const XmlElement& node, const char* name);

}  // namespace tmx
}  // namespace engine
