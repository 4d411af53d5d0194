#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A file read whole, or why it was not.
struct RegularFileRead {
    std::optional<std::string> bytes;
    // Goes after the file's name in a message: "is a folder", "cannot be opened (...)", ...
    std::string refusal;
};

// Reads a regular file of at most `maxBytes` whole. Anything else is refused before a byte of it
// is read, so a name handed in from outside cannot hang or exhaust the game: a folder, a pipe or
// a device (which may never end, or never start), and a file larger than the limit.
RegularFileRead readRegularFile(const std::string& path, uint64_t maxBytes);

// A size for messages: "512 bytes", "64 KB", "3.5 MB".
std::string describeBytes(uint64_t bytes);

}  // namespace engine
