// Feeds arbitrary bytes to the property-list reader: it must answer with a dictionary or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/io/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view document(reinterpret_cast<const char*>(data), size);
    engine::PropertyList::parseDictionary(document, "fuzz.plist");
    return 0;
}
