// Any bytes as a statistics text of the save store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/StatisticsText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> values = splitIntList(text, '&');
    // A joined list splits back into itself plus the empty piece after the last separator.
    std::vector<int> again = splitIntList(joinIntList(values, '&'), '&');
    again.pop_back();
    if (again != values) {
        __builtin_trap();
    }
    return 0;
}
