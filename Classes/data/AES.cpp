/*
 * Runs AES-128 blocks through OpenSSL using two contexts, one per direction, that are set up once
 * in the constructor. A context that could not be made stays null, and the block helpers turn that
 * into a false result. The public calls just choose the direction and either one block or a whole
 * buffer.
 */
#include "data/AES.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>

#include "engine/base/Log.h"

namespace {

// Reports the oldest queued OpenSSL error, then empties the queue so that a later failure is not
// blamed on a leftover entry.
void logFailure(const char* what) {
    char reason[256] = "no reason given";
    if (unsigned long code = ERR_get_error(); code != 0) {
        ERR_error_string_n(code, reason, sizeof reason);
    }
    ERR_clear_error();
    engine::log("AES: %s: %s", what, reason);
}

// Null, with a log line, when the library cannot give us the cipher.
EVP_CIPHER_CTX* makeContext(const unsigned char* key, const char* properties, bool encrypt) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", properties);
    EVP_CIPHER_CTX* context = cipher != nullptr ? EVP_CIPHER_CTX_new() : nullptr;
    bool ready = context != nullptr &&
                 EVP_CipherInit_ex2(context, cipher, key, nullptr, encrypt ? 1 : 0, nullptr) == 1 &&
                 EVP_CIPHER_CTX_set_padding(context, 0) == 1;
    // An initialised context keeps its own reference to the cipher, so ours can go at once. Both
    // free calls here accept null, which lets one path serve each failed step.
    EVP_CIPHER_free(cipher);
    if (!ready) {
        logFailure("cannot set up the cipher");
        EVP_CIPHER_CTX_free(context);
        return nullptr;
    }
    return context;
}

bool run(EVP_CIPHER_CTX* context, unsigned char* block) {
    if (context == nullptr) {
        return false;
    }
    // ECB without padding turns each whole block straight into one output block. The result
    // goes through a copy so that a failing call leaves the block untouched.
    unsigned char out[AES::kBlockSize];
    int written = 0;
    if (EVP_CipherUpdate(context, out, &written, block, AES::kBlockSize) != 1 ||
        written != AES::kBlockSize) {
        logFailure("a block could not be processed");
        return false;
    }
    std::memcpy(block, out, AES::kBlockSize);
    return true;
}

// Works in place, block by block: for a length of 40 it handles offsets 0 and 16 and leaves the
// last 8 bytes alone.
bool runBlocks(EVP_CIPHER_CTX* context, void* buffer, int length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int offset = 0; length - offset >= AES::kBlockSize; offset += AES::kBlockSize) {
        if (!run(context, bytes + offset)) {
            return false;
        }
    }
    // With less than one whole block the loop never reaches run, so a missing context has to be
    // reported here.
    return context != nullptr;
}

}  // namespace

// Owns both contexts and frees them in its destructor, hence no copying: two owners would free the
// same pointers twice.
struct AES::Contexts {
    Contexts(const unsigned char* key, const char* properties)
        : encrypt(makeContext(key, properties, true)),
          decrypt(makeContext(key, properties, false)) {}
    ~Contexts() {
        EVP_CIPHER_CTX_free(encrypt);
        EVP_CIPHER_CTX_free(decrypt);
    }
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    EVP_CIPHER_CTX* encrypt;
    EVP_CIPHER_CTX* decrypt;
};

AES::AES(const unsigned char* key, const char* properties)
    : _contexts(std::make_unique<Contexts>(key, properties)) {}

// Defined here, where Contexts is a complete type that unique_ptr can delete.
AES::~AES() = default;

bool AES::isReady() const {
    return _contexts->encrypt != nullptr && _contexts->decrypt != nullptr;
}

bool AES::Cipher(unsigned char* block) {
    return run(_contexts->encrypt, block);
}

bool AES::InvCipher(unsigned char* block) {
    return run(_contexts->decrypt, block);
}

bool AES::Cipher(void* buffer, int length) {
    return runBlocks(_contexts->encrypt, buffer, length);
}

bool AES::InvCipher(void* buffer, int length) {
    return runBlocks(_contexts->decrypt, buffer, length);
}
