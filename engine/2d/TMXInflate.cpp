#include <zlib.h>

#include "engine/2d/TMXFields.h"

namespace engine {
namespace tmx {

std::vector<uint8_t> inflate(const std::vector<uint8_t>& packed, size_t expected) {
    // One byte more than the layer needs tells a stream that goes on from one that fits.
    std::vector<uint8_t> out(expected + 1);
    z_stream stream{};
    // 32 added to the window bits lets zlib accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        fail("cannot start decompression");
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = ::inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    bool outputFull = stream.avail_out == 0;
    std::string reason = stream.msg != nullptr ? stream.msg : "";
    inflateEnd(&stream);
    if (result == Z_STREAM_END) {
        out.resize(produced);
        return out;
    }
    if (result != Z_OK && result != Z_BUF_ERROR) {
        fail("compressed tile data is corrupt" + (reason.empty() ? "" : ": " + reason));
    }
    fail(outputFull
             ? "tile data is longer than the layer"
             : "compressed tile data is truncated after " + std::to_string(produced) + " bytes");
}

}  // namespace tmx
}  // namespace engine
