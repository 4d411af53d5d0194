#include "data/AES.h"

#include <emscripten.h>

#include "engine/base/Log.h"

// The browser has no synchronous AES of its own (Web Crypto answers later, and has no single
// block mode), so the build bundles npm's aes-js as `korvaneAes`. Each cipher's expanded key
// stays on the script's side under a number.
// clang-format off
EM_JS(int, aesCreate, (const unsigned char* key), {
    try {
        const ciphers = Module.korvaneCiphers || (Module.korvaneCiphers = new Map());
        const id = (Module.korvaneNextCipher || 0) + 1;
        Module.korvaneNextCipher = id;
        ciphers.set(id, new korvaneAes.AES(HEAPU8.slice(key, key + 16)));
        return id;
    } catch (error) {
        return 0;
    }
});

EM_JS(bool, aesRun, (int id, unsigned char* block, bool encrypt), {
    const cipher = Module.korvaneCiphers && Module.korvaneCiphers.get(id);
    if (!cipher) {
        return false;
    }
    const input = HEAPU8.slice(block, block + 16);
    HEAPU8.set(encrypt ? cipher.encrypt(input) : cipher.decrypt(input), block);
    return true;
});

EM_JS(void, aesFree, (int id), {
    if (Module.korvaneCiphers) {
        Module.korvaneCiphers.delete(id);
    }
});
// clang-format on

namespace {

bool runBlocks(int cipher, void* buffer, int length, bool encrypt) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int offset = 0; length - offset >= AES::kBlockSize; offset += AES::kBlockSize) {
        if (!aesRun(cipher, bytes + offset, encrypt)) {
            return false;
        }
    }
    return cipher != 0;
}

}  // namespace

// One cipher serves both ways: aes-js expands the key for encryption and decryption at once.
struct AES::Contexts {
    Contexts(const unsigned char* key, const char* properties)
        : cipher(properties == nullptr ? aesCreate(key) : 0) {
        if (properties != nullptr) {
            engine::log(
                "AES: cannot set up the cipher: the browser build has one implementation, "
                "which answers no query (\"%s\")",
                properties);
        } else if (cipher == 0) {
            engine::log("AES: cannot set up the cipher: the script's cipher library is missing");
        }
    }
    ~Contexts() { aesFree(cipher); }
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    int cipher;
};

AES::AES(const unsigned char* key, const char* properties)
    : _contexts(std::make_unique<Contexts>(key, properties)) {}

AES::~AES() = default;

bool AES::isReady() const {
    return _contexts->cipher != 0;
}

bool AES::Cipher(unsigned char* block) {
    return aesRun(_contexts->cipher, block, true);
}

bool AES::InvCipher(unsigned char* block) {
    return aesRun(_contexts->cipher, block, false);
}

bool AES::Cipher(void* buffer, int length) {
    return runBlocks(_contexts->cipher, buffer, length, true);
}

bool AES::InvCipher(void* buffer, int length) {
    return runBlocks(_contexts->cipher, buffer, length, false);
}
