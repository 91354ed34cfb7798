/*
 * Hashes the name's length, the name and the bytes with SHA-256 and keeps the first four bytes of
 * the digest as the seed.
 */
#include "tools/qxbundle/BundleScrambler.h"

#include "tools/qxbundle/BuildError.h"

#include <openssl/evp.h>

#include <memory>

namespace QXTools {

uint32_t BundleScrambler::ContentSeed(const std::string& name, const std::string& bytes) {
    // The name's length first, so no name/bytes split of one input collides with another.
    const uint64_t nameLength = name.size();
    unsigned char lengthBytes[8];
    // Low byte first by shifting, so machines of either byte order get the same seed: a length of
    // 258 is stored as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(nameLength >> (8 * i));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 || EVP_DigestUpdate(ctx.get(), lengthBytes, sizeof lengthBytes) != 1 ||
        EVP_DigestUpdate(ctx.get(), name.data(), name.size()) != 1 || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), md, &n) != 1)
        throw BuildError("SHA-256 failed");
    // Also low byte first: digest bytes 1, 2, 0, 0 give 513.
    return uint32_t(md[0]) | uint32_t(md[1]) << 8 | uint32_t(md[2]) << 16 | uint32_t(md[3]) << 24;
}

}  // namespace QXTools
