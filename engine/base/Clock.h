#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The wall clock, behind one function so that tests can set the time.
class Clock {
public:
    using Source = std::function<int64_t()>;

    // Milliseconds since the epoch.
    static int64_t nowMillis();
    // An empty source restores the system clock.
    static void setSource(Source source);
    // The source in place; empty for the system clock.
    static const Source& getSource();
};

// Sets the clock's source for as long as it lives, then puts the one before back.
class ScopedClock {
public:
    explicit ScopedClock(Clock::Source source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock::Source _previous;
};

}  // namespace engine
