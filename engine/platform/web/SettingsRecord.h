#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/SettingsStore.h"

namespace engine {
namespace settings_record {

// The whole store as bytes: a header, each key with its kind and value, and a checksum of it
// all, so that an item cut short or changed by hand reads as damaged.
std::string encode(const std::map<std::string, SettingsValue>& values);
// Nothing when the bytes are not a whole, intact store.
std::optional<std::map<std::string, SettingsValue>> decode(const std::string& bytes);

}  // namespace settings_record
}  // namespace engine
