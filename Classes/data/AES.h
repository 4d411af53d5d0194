#pragma once

#include <memory>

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

    bool isReady() const;

    // One block, in place; false when the cipher failed.
    bool Cipher(unsigned char* block);
    bool InvCipher(unsigned char* block);
    // Every whole block of the buffer in turn; bytes after the last whole block stay as they are.
    // On failure the blocks before the failing one are already done.
    bool Cipher(void* buffer, int length);
    bool InvCipher(void* buffer, int length);

private:
    // The cipher library's two contexts, kept out of this header so that the code using the
    // cipher does not see the library.
    struct Contexts;

    std::unique_ptr<Contexts> _contexts;
};
