/*
 * Answers time queries from a replaceable source held in one function-local static, falling back
 * to the system clock when it is empty.
 */
#include "engine/base/Clock.h"

#include <sys/time.h>

#include <utility>

namespace engine {

namespace {

Clock::Source& source() {
    static Clock::Source current;
    return current;
}

int64_t systemMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widened before multiplying, so a 32-bit tv_sec can't overflow.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

}  // namespace

int64_t Clock::nowMillis() {
    return source() ? source()() : systemMillis();
}

void Clock::setSource(Source newSource) {
    source() = std::move(newSource);
}

const Clock::Source& Clock::getSource() {
    return source();
}

// The old source is saved before the body replaces it, so nested scopes must end in reverse order.
ScopedClock::ScopedClock(Clock::Source source) : _previous(Clock::getSource()) {
    Clock::setSource(std::move(source));
}

ScopedClock::~ScopedClock() {
    Clock::setSource(std::move(_previous));
}

}  // namespace engine
