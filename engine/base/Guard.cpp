/*
 * Formats a refusal message and logs it as an error.
 */
#include "engine/base/Guard.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

bool refuse(const char* where, const char* format, ...) {
    char what[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off, never written past the buffer.
    std::vsnprintf(what, sizeof what, format, args);
    va_end(args);
    logError("%s: %s", where, what);
    return false;
}

bool isFiniteNumber(float value) {
    return std::isfinite(value);
}

}  // namespace engine
