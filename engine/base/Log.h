#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style logging. Texts are bytes: UTF-8 passes through as it is, but control characters
// (a file's ESC, BEL or CR bytes, say) are printed escaped, as \x1b, so that what a line quotes
// cannot drive the terminal. Lines of one kind (one format) print kLogLinesPerKind times a
// run; a line then says the rest are left out, and their count is printed when the run ends (or
// the engine is reset). A line that would neither print nor reach a capture costs next to
// nothing and is not counted.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
constexpr int kLogLinesPerKind = 10;
// Prints how many lines of each kind were left out since the last time, and starts counting
// afresh.
void reportLeftOutLogLines();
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

    // Every line logged, as it was given.
    const std::string& text() const { return _text; }
    // The lines as they were printed (or would have been, when printing is off): escaped, with
    // the lines past a kind's share left out and their counts.
    const std::string& printed() const { return _printed; }
    bool contains(const std::string& needle) const {
        return _text.find(needle) != std::string::npos;
    }
    void clear() {
        _text.clear();
        _printed.clear();
    }

private:
    friend class LogSink;
    std::string _text;
    std::string _printed;
    LogCapture* _previous;
};

}  // namespace engine
