#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false, date and data
// (base64, kept as its text). A malformed document gives nothing and a log line naming it.
class PropertyList {
public:
    static std::optional<ValueMap> parseDictionary(std::string_view document,
                                                   const std::string& nameForLog);
    static std::optional<ValueMap> loadDictionary(const std::string& resourceName);
};

}  // namespace engine
