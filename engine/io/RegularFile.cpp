/*
 * Opens a path, checks the kind and size of what was opened, then reads to the end of the file
 * into a buffer that may grow to one byte past the limit. The result has `bytes` set on success
 * and `refusal` filled otherwise, so callers test `bytes`.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : _descriptor(descriptor) {}
    ~OpenFile() {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    // A copy would close the same descriptor a second time, perhaps after it had been reused for
    // another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return _descriptor; }

private:
    int _descriptor;
};

std::string refusalOfKind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode) || S_ISSOCK(mode)) {
        return "is a pipe, not a file";
    }
    return "is a device, not a file";
}

RegularFileRead refused(std::string why) {
    RegularFileRead read;
    read.refusal = std::move(why);
    return read;
}

}  // namespace

// Three significant digits are kept: 65536 gives "64 KB" and 3670016 gives "3.5 MB". The longest
// 64-bit count with " bytes" takes 27 characters with its end mark, so it fits the buffer.
std::string describeBytes(uint64_t bytes) {
    char text[32];
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    } else if (bytes < (uint64_t{1} << 20)) {
        std::snprintf(text, sizeof text, "%.3g KB", static_cast<double>(bytes) / 1024);
    } else if (bytes < (uint64_t{1} << 30)) {
        std::snprintf(text, sizeof text, "%.3g MB", static_cast<double>(bytes) / (1 << 20));
    } else {
        std::snprintf(text, sizeof text, "%.3g GB", static_cast<double>(bytes) / (1 << 30));
    }
    return text;
}

RegularFileRead readRegularFile(const std::string& path, uint64_t maxBytes) {
    if (path.empty()) {
        return refused("is no file name");
    }
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so what is checked is what is read even if the
    // path is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) {
        return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(refusalOfKind(status.st_mode));
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    const std::string tooLarge =
        "is larger than the " + describeBytes(maxBytes) + " such a file may hold";
    if (size > maxBytes) {
        return refused(tooLarge + " (" + std::to_string(size) + " bytes)");
    }
    // The file may grow while it is read; a byte past the limit is enough to refuse it.
    std::string bytes(static_cast<size_t>(size) + 1, '\0');
    // The spare byte lets an unchanged file reach its end without growing the buffer: for 10
    // bytes, the first read can fill 10 of 11 and the next returns 0.
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
        if (filled > maxBytes) {
            return refused(tooLarge);
        }
        // Reached only when the file outgrew its reported size. With a limit of 100 and a size of
        // 60, the buffer goes from 61 to 101 bytes, and filling the last of those trips the check
        // above.
        if (filled == bytes.size()) {
            bytes.resize(static_cast<size_t>(std::min<uint64_t>(bytes.size() * 2, maxBytes + 1)));
        }
    }
    // An empty file ends up as an empty string in `bytes`, which is a success.
    bytes.resize(filled);
    RegularFileRead read;
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace engine
