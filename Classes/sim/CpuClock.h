#pragma once

#include <time.h>

// Seconds of processor time the calling thread has used. Frame figures are measured on it, so
// that time the thread spends waiting for a busy machine's processor does not count as the
// game's.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
