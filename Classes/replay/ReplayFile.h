#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

// The replay file: eight bytes "KVREPLAY", the format version (16 bits), the sizes of the
// packed and the plain body and the packed body's CRC-32 (32 bits each, all little-endian),
// then the body packed with zlib. The body holds the replay's fields; its frames store only
// what changed since the frame before, so a battle of steady controls takes a few bytes.
//
// Reading refuses, with a message naming the file and what is wrong, anything that is not
// exactly such a file: a folder, pipe or device, a file larger than the largest body packed
// (some 65 MB), another version, a file cut short or longer than it says, a body that
// does not unpack or fails its checksum, and a body whose fields are out of range or do not
// fill it exactly. A replay is played whole or not at all.
class ReplayFile {
public:
    struct Read {
        std::optional<Replay> replay;
        std::string error;  // empty when `replay` holds one
    };

    static std::string serialize(const Replay& replay);
    static Read parse(std::string_view bytes, const std::string& nameForMessages);

    // False, with the reason in `error`, when the file cannot be written whole.
    static bool save(const Replay& replay, const std::string& path, std::string& error);
    static Read load(const std::string& path);
};
