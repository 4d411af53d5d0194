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
};

}  // namespace engine
