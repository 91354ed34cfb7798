/*
 * Feeds bytes from memory or from the start of a file into one OpenSSL digest context and turns
 * the result into hexadecimal text. File contents pass through Update as well, so both kinds of
 * input can be mixed and count in call order.
 */
#include "engine/net/Md5Hasher.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Engine {

Md5Hasher::Md5Hasher() : m_Ctx(EVP_MD_CTX_new()) {
    if (!m_Ctx) throw std::bad_alloc();
    Reset();
}

Md5Hasher::~Md5Hasher() { EVP_MD_CTX_free(m_Ctx); }

void Md5Hasher::Reset() { EVP_DigestInit_ex(m_Ctx, EVP_md5(), nullptr); }

void Md5Hasher::Update(const void* data, size_t size) {
    if (size) EVP_DigestUpdate(m_Ctx, data, size);
}

bool Md5Hasher::UpdateFromFile(const std::string& path, unsigned long long bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<char> chunk(1 << 16);
    unsigned long long left = bytes;
    while (left > 0) {
        size_t want = left < chunk.size() ? static_cast<size_t>(left) : chunk.size();
        size_t n = std::fread(chunk.data(), 1, want, f);
        // The file ended early or a read failed. Bytes read so far stay in the digest, and a
        // nonzero left makes the result false.
        if (n == 0) break;
        Update(chunk.data(), n);
        left -= n;
    }
    std::fclose(f);
    return left == 0;
}

std::string Md5Hasher::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(m_Ctx, digest, &len);
    return Hex(digest, len);
}

std::string Md5Hasher::Hex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string s(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High four bits first, so 0x3f gives "3f".
        s[2 * i] = digits[data[i] >> 4];
        s[2 * i + 1] = digits[data[i] & 15];
    }
    return s;
}

}  // namespace Engine
