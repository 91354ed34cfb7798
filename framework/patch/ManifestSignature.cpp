/*
 * Turns the hexadecimal key into 32 raw bytes and lets OpenSSL check a raw 64-byte signature over
 * the whole message. A wrong length, a bad digit and a failed OpenSSL call all end in false, so
 * the caller can not tell them from a signature that does not fit.
 */
#include "framework/patch/ManifestSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace QXGame::Patch {

namespace {
bool Unhex(const std::string& hex, unsigned char* out, size_t n) {
    if (hex.size() != n * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < n; ++i) {
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The digits "7f" give 7 * 16 + 15 = 127.
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
}  // namespace

bool ManifestSignature::Verify(const std::string& publicKeyHex, const std::string& message, const std::string& signature) {
    unsigned char pub[32];
    if (!Unhex(publicKeyHex, pub, sizeof pub) || signature.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, pub, sizeof pub));
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing and takes no separate
    // digest.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Compared with 1 because OpenSSL may also report errors as negative values, which would count
    // as true.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace QXGame::Patch
