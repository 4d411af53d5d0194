#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdarg>
#include <cstdio>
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
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return std::string();
    }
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
};

namespace {

bool& printing() {
    static bool enabled = true;
    return enabled;
}

void emit(spdlog::level::level_enum level, const std::string& line) {
    LogSink::appendToCaptures(line);
    if (printing()) {
        logger().log(level, "{}", line);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(spdlog::level::debug, formatLine(format, args));
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(spdlog::level::err, formatLine(format, args));
    va_end(args);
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
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(capturesMutex());
    innermostCapture() = _previous;
}

}  // namespace engine
