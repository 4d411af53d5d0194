#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"

// Readers of the pieces of a TMX document, for the map reader alone. Reading a map stops at its
// first problem: each reader then throws a Failure that says what and where, and
// TMXMapInfo::parse turns it into the one log line of the refusal.
namespace engine {
namespace tmx {

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message);

long requiredInteger(const pugi::xml_node& node, const char* name, long min, long max);
long optionalInteger(const pugi::xml_node& node, const char* name, long fallback, long min,
                     long max);
double optionalReal(const pugi::xml_node& node, const char* name, double fallback);
// "ff00ff" or "#ff00ff", as the editor writes colours.
Color3B parseColor(const char* text, const char* what);
// "x,y x,y ..." in the editor's y-down pixels, as {"x", "y"} maps with y up.
ValueVector parsePoints(const char* text, const char* what);
// A file referenced from `from`, as a resource name: relative to the referring file's folder.
std::string siblingResource(const std::string& from, const std::string& reference);
// The <properties> of an element, typed as the editor declares them.
ValueMap readProperties(const pugi::xml_node& owner);
// The GIDs of a layer's <data>, each with its flip bits, exactly `expected` of them, from CSV,
// XML tiles or base64 (plain, zlib or gzip).
std::vector<uint32_t> readTileData(const pugi::xml_node& data, size_t expected);

}  // namespace tmx
}  // namespace engine
