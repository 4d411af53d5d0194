#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Lines come from the picture-decoding threads too; the captures are shared.
std::mutex& capturesMutex() {
    static std::mutex mutex;
    return mutex;
}

LogCapture*& innermostCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

// Read without the lock on every line, to drop the lines nobody will see.
std::atomic<int>& openCaptures() {
    static std::atomic<int> count{0};
    return count;
}

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto made = std::make_shared<spdlog::logger>(
            "korvane", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        made->set_level(spdlog::level::debug);
        return made;
    }();
    return *instance;
}

std::string formatLine(const char* format, va_list args) {
    // Measuring consumes a va_list, so it works on a copy and leaves args for the real formatting.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers a formatting error, which is negative, as well as an empty message.
    if (length <= 0) {
        return std::string();
    }
    // One extra byte for the terminating zero, which the string below leaves out.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<size_t>(length));
    // Callers often end their format with a newline; the logger adds its own.
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line;
}

}  // namespace

// Reaches into the open captures; a friend of LogCapture.
class LogSink {
public:
    static void appendToCaptures(const std::string& line) {
        std::lock_guard<std::mutex> lock(capturesMutex());
        for (LogCapture* c = innermostCapture(); c != nullptr; c = c->_previous) {
            c->_text += line;
            c->_text += '\n';
        }
    }
    static void appendPrinted(const std::string& line) {
        std::lock_guard<std::mutex> lock(capturesMutex());
        for (LogCapture* c = innermostCapture(); c != nullptr; c = c->_previous) {
            c->_printed += line;
            c->_printed += '\n';
        }
    }
};

namespace {

bool& printing() {
    static bool enabled = true;
    return enabled;
}

// C0 controls and DEL, and the C1 controls as UTF-8 writes them (C2 80 to C2 9F), which some
// terminals obey too.
std::string escapeControls(const std::string& line) {
    std::string escaped;
    escaped.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        char code[8];
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(code, sizeof code, "\\u%04x", next);
            escaped += code;
            ++i;
        } else {
            escaped += line[i];
        }
    }
    return escaped;
}

void print(spdlog::level::level_enum level, const std::string& line) {
    LogSink::appendPrinted(line);
    if (printing()) {
        logger().log(level, "{}", line);
    }
}

// How many lines of each kind (format) were logged since the last report. The logger is made
// first, so that at the end of the program it is still there for the last report.
class KindCounts {
public:
    static KindCounts& get() {
        logger();
        static KindCounts counts;
        return counts;
    }
    ~KindCounts() { report(); }

    // How many lines of the kind there have been, this one included.
    int count(const char* format) {
        std::lock_guard<std::mutex> lock(_mutex);
        return ++_counts[format];
    }
    void report() {
        std::map<std::string, int> counts;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            counts.swap(_counts);
        }
        for (const auto& [format, lines] : counts) {
            if (lines > kLogLinesPerKind) {
                print(spdlog::level::debug, "(" + std::to_string(lines - kLogLinesPerKind) +
                                                " more lines like \"" + escapeControls(format) +
                                                "\" were left out)");
            }
        }
    }

private:
    KindCounts() = default;
    std::mutex _mutex;
    std::map<std::string, int> _counts;
};

void emit(spdlog::level::level_enum level, const char* format, const std::string& line) {
    LogSink::appendToCaptures(line);
    const int lines = KindCounts::get().count(format);
    if (lines <= kLogLinesPerKind) {
        print(level, escapeControls(line));
    } else if (lines == kLogLinesPerKind + 1) {
        print(level, "(further lines like \"" + escapeControls(format) +
                         "\" are left out; how many, the end of the run says)");
    }
}

// A capture records every line; the terminal shows those at or above the logger's level.
// Lines nobody sees, some of which come every frame, are dropped before they are formatted,
// and so take nothing from their kind's share either.
bool isSeen(spdlog::level::level_enum level) {
    return openCaptures().load(std::memory_order_relaxed) > 0 ||
           (printing() && logger().should_log(level));
}

}  // namespace

void log(const char* format, ...) {
    if (!isSeen(spdlog::level::debug)) {
        return;
    }
    va_list args;
    va_start(args, format);
    emit(spdlog::level::debug, format, formatLine(format, args));
    va_end(args);
}

void logError(const char* format, ...) {
    if (!isSeen(spdlog::level::err)) {
        return;
    }
    va_list args;
    va_start(args, format);
    emit(spdlog::level::err, format, formatLine(format, args));
    va_end(args);
}

void reportLeftOutLogLines() {
    KindCounts::get().report();
}

void setLogPrinting(bool enabled) {
    printing() = enabled;
}

void setDebugLogPrinting(bool enabled) {
    logger().set_level(enabled ? spdlog::level::debug : spdlog::level::err);
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(capturesMutex());
    _previous = innermostCapture();
    innermostCapture() = this;
    ++openCaptures();
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(capturesMutex());
    innermostCapture() = _previous;
    --openCaptures();
}

}  // namespace engine
