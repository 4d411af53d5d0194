#pragma once

#include <openssl/types.h>

// AES-128 (FIPS-197) over single 16-byte blocks, each on its own: no chaining, no padding.
// The key schedule is expanded once, when the cipher is made. When the cipher library cannot
// set it up, the cipher is not ready and every call fails, leaving the data as it was.
class AES {
public:
    static constexpr int kBlockSize = 16;

    // `properties` is the cipher library's query for the implementation to use ("fips=yes");
    // null takes the default one.
    explicit AES(const unsigned char* key, const char* properties = nullptr);
    ~AES();
    AES(const AES&) = delete;
    AES& operator=(const AES&) = delete;

    bool isReady() const { return _encrypt != nullptr && _decrypt != nullptr; }

    // One block, in place; false when the cipher failed.
    bool Cipher(unsigned char* block);
    bool InvCipher(unsigned char* block);
    // Every whole block of the buffer in turn; bytes after the last whole block stay as they are.
    // On failure the blocks before the failing one are already done.
    bool Cipher(void* buffer, int length);
    bool InvCipher(void* buffer, int length);

private:
    static bool run(EVP_CIPHER_CTX* context, unsigned char* block);
    static bool runBlocks(EVP_CIPHER_CTX* context, void* buffer, int length);

    EVP_CIPHER_CTX* _encrypt;
    EVP_CIPHER_CTX* _decrypt;
};
