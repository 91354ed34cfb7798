#pragma once
// Incremental MD5 over OpenSSL EVP, with the lower-case hexadecimal digest the
// patch tables use.
#include <cstddef>
#include <string>

struct evp_md_ctx_st;

namespace Engine {

class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(const Md5Hasher&) = delete;
    Md5Hasher& operator=(const Md5Hasher&) = delete;

    void Reset();
    void Update(const void* data, size_t size);
    // Adds the first `bytes` bytes of a file; false when the file has fewer or cannot be read.
    bool UpdateFromFile(const std::string& path, unsigned long long bytes);
    // Digest of everything added so far; the hasher must be reset before reuse.
    std::string HexDigest();

    static std::string Hex(const unsigned char* data, size_t size);

private:
    evp_md_ctx_st* m_Ctx;
};

}  // namespace Engine
