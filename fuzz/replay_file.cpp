// Any bytes as a replay file, and any bytes as the body of a well-sealed one (the checksum
// would keep almost every input of the first kind from reaching the body's fields). What the
// reader takes must write back to a file that reads the same, and what it refuses it must
// refuse with a message.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "replay/ReplayFile.h"

namespace {

void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// The bytes as the plain body of a file that is otherwise whole.
std::string sealed(std::string_view body) {
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()));
    packed.resize(packedSize);
    std::string file = "KVREPLAY";
    appendLittleEndian(file, Replay::kVersion, 2);
    appendLittleEndian(file, static_cast<uint32_t>(packed.size()), 4);
    appendLittleEndian(file, static_cast<uint32_t>(body.size()), 4);
    appendLittleEndian(
        file,
        static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(packed.data()),
                                    static_cast<uInt>(packed.size()))),
        4);
    return file + packed;
}

void check(std::string_view bytes) {
    ReplayFile::Read read = ReplayFile::parse(bytes, "fuzz.kvr");
    if (!read.replay) {
        if (read.error.empty()) {
            __builtin_trap();
        }
        return;
    }
    ReplayFile::Read again = ReplayFile::parse(ReplayFile::serialize(*read.replay), "again.kvr");
    if (!again.replay || !(*again.replay == *read.replay)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(sealed(bytes));
    return 0;
}
