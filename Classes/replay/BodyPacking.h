#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A replay's body packed in zlib's format, so that a file written by any build reads in every
// other: zlib itself on the desktop, stb's packer and unpacker in the browser.
namespace body_packing {

std::string pack(const std::string& plain);
// Nothing unless the bytes unpack to exactly `plainSize` bytes.
std::optional<std::string> unpack(std::string_view packed, uint32_t plainSize);

}  // namespace body_packing
