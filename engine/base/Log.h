#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style logging. Texts are bytes: UTF-8 passes through as it is.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Stops (or restarts) printing; captures still record. Fuzzers turn printing off.
void setLogPrinting(bool enabled);
// Stops (or restarts) printing the lines of `log` alone, so that only errors print; captures
// still record both. Runs that report on their own output keep the chatter out.
void setDebugLogPrinting(bool enabled);

// Records every line logged while it lives, for tests that check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return _text; }
    bool contains(const std::string& needle) const {
        return _text.find(needle) != std::string::npos;
    }
    void clear() { _text.clear(); }

private:
    friend class LogSink;
    std::string _text;
    LogCapture* _previous;
};

}  // namespace engine
