#pragma once

#include <openssl/types.h>

// AES-128 (FIPS-197) over single 16-byte blocks, each on its own: no chaining, no padding.
// The key schedule is expanded once, when the cipher is made.
class AES {
public:
    static constexpr int kBlockSize = 16;

    explicit AES(const unsigned char* key);
    ~AES();
    AES(const AES&) = delete;
    AES& operator=(const AES&) = delete;

    // One block, in place.
    void Cipher(unsigned char* block);
    void InvCipher(unsigned char* block);
    // Every whole block of the buffer in turn; bytes after the last whole block stay as they are.
    void Cipher(void* buffer, int length);
    void InvCipher(void* buffer, int length);

private:
    static void run(EVP_CIPHER_CTX* context, unsigned char* block);
    static void runBlocks(EVP_CIPHER_CTX* context, void* buffer, int length);

    EVP_CIPHER_CTX* _encrypt;
    EVP_CIPHER_CTX* _decrypt;
};
