// Any bytes as a stored encrypted value, read the way the save store reads its values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/AES.h"
#include "data/EncryptedText.h"
#include "data/Util.h"

namespace {

const unsigned char kKey[16] = {'f', 'u', 'z', 'z', 'i', 'n', 'g', ' ',
                                'k', 'e', 'y', ' ', '0', '0', '0', '1'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AES aes(kKey);
    std::vector<uint8_t> stored(data, data + size);
    std::string text = decryptText(aes, stored, "0");
    Util::toInt(text);
    std::strtod(text.c_str(), nullptr);
    // Whatever was read must survive being written and read again.
    std::optional<std::vector<uint8_t>> written = encryptText(aes, text);
    if (!written || decryptText(aes, *written, "") != text) {
        __builtin_trap();
    }
    return 0;
}
