#pragma once

#include <fstream>
#include <string>

// The load averages of /proc/loadavg over one and five minutes: timings on a shared machine
// mean little without them.
inline std::string machineLoad() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    std::string five;
    in >> one >> five;
    return in ? one + " " + five + " (1 and 5 min)" : "unknown";
}
