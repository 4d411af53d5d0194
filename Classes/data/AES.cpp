#include "data/AES.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>

#include "engine/base/Log.h"

namespace {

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
    EVP_CIPHER_free(cipher);
    if (!ready) {
        logFailure("cannot set up the cipher");
        EVP_CIPHER_CTX_free(context);
        return nullptr;
    }
    return context;
}

}  // namespace

AES::AES(const unsigned char* key, const char* properties)
    : _encrypt(makeContext(key, properties, true)), _decrypt(makeContext(key, properties, false)) {}

AES::~AES() {
    EVP_CIPHER_CTX_free(_encrypt);
    EVP_CIPHER_CTX_free(_decrypt);
}

bool AES::Cipher(unsigned char* block) {
    return run(_encrypt, block);
}

bool AES::InvCipher(unsigned char* block) {
    return run(_decrypt, block);
}

bool AES::Cipher(void* buffer, int length) {
    return runBlocks(_encrypt, buffer, length);
}

bool AES::InvCipher(void* buffer, int length) {
    return runBlocks(_decrypt, buffer, length);
}

bool AES::run(EVP_CIPHER_CTX* context, unsigned char* block) {
    if (context == nullptr) {
        return false;
    }
    // ECB without padding turns each whole block straight into one output block. The result
    // goes through a copy so that a failing call leaves the block untouched.
    unsigned char out[kBlockSize];
    int written = 0;
    if (EVP_CipherUpdate(context, out, &written, block, kBlockSize) != 1 || written != kBlockSize) {
        logFailure("a block could not be processed");
        return false;
    }
    std::memcpy(block, out, kBlockSize);
    return true;
}

bool AES::runBlocks(EVP_CIPHER_CTX* context, void* buffer, int length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int offset = 0; length - offset >= kBlockSize; offset += kBlockSize) {
        if (!run(context, bytes + offset)) {
            return false;
        }
    }
    return context != nullptr;
}
