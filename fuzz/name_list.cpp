// Any bytes as the list of computer players' names.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "data/WordData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WordData words;
    words.readWords(std::vector<uint8_t>(data, data + size));
    for (const std::string& word : words.getWords()) {
        // Every kept name fits the length rule once trimmed.
        if (word.size() > 15) {
            __builtin_trap();
        }
    }
    words.produceRandomWord();
    return 0;
}
