#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace base64 {

// Decodes standard base64; whitespace between groups is skipped. Nothing on malformed input.
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace base64
}  // namespace engine
