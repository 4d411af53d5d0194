#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The CRC-32 of zip, zlib and PNG (reflected polynomial 0xEDB88320). `crc` carries a running
// checksum on: crc32(b, nb, crc32(a, na)) is the checksum of a followed by b.
uint32_t crc32(const void* data, size_t size, uint32_t crc = 0);

}  // namespace engine
