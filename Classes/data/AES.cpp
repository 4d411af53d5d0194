/*
 * Runs AES through OpenSSL's EVP interface with two contexts, one for each direction, both keyed
 * in the constructor and freed with the object. Single blocks and whole buffers end in the same
 * one-block update.
 */
#include "data/AES.h"

#include <openssl/evp.h>

namespace {

EVP_CIPHER_CTX* makeContext(const unsigned char* key, bool encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The key must point to at least 16 bytes, the key size of AES-128.
    EVP_CipherInit_ex(context, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0);
    // With padding on, decryption would hold back the last block until a final call, which is not
    // made here.
    EVP_CIPHER_CTX_set_padding(context, 0);
    return context;
}

}  // namespace

AES::AES(const unsigned char* key)
    : _encrypt(makeContext(key, true)), _decrypt(makeContext(key, false)) {}

AES::~AES() {
    EVP_CIPHER_CTX_free(_encrypt);
    EVP_CIPHER_CTX_free(_decrypt);
}

void AES::Cipher(unsigned char* block) {
    run(_encrypt, block);
}

void AES::InvCipher(unsigned char* block) {
    run(_decrypt, block);
}

void AES::Cipher(void* buffer, int length) {
    runBlocks(_encrypt, buffer, length);
}

void AES::InvCipher(void* buffer, int length) {
    runBlocks(_decrypt, buffer, length);
}

void AES::run(EVP_CIPHER_CTX* context, unsigned char* block) {
    // ECB without padding turns each whole block straight into one output block, in place.
    int written = 0;
    EVP_CipherUpdate(context, block, &written, block, kBlockSize);
}

void AES::runBlocks(EVP_CIPHER_CTX* context, void* buffer, int length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    // For 40 bytes the blocks start at 0 and 16; at offset 32 only 8 bytes remain and the loop
    // ends. A length below 16 changes nothing.
    for (int offset = 0; length - offset >= kBlockSize; offset += kBlockSize) {
        run(context, bytes + offset);
    }
}
