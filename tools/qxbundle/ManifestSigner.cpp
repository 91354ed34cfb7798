/*
 * Makes Ed25519 key pairs, and signs and verifies messages with them through OpenSSL's EVP
 * interface. Keys pass in and out as hexadecimal text, converted by Hex and Unhex, while
 * signatures stay raw bytes. PublicKeyHex and Sign both load the private key anew from its file on
 * each call, so no key is kept between calls. Verify needs only the public key and answers false
 * where the others throw.
 */
#include "tools/qxbundle/ManifestSigner.h"

#include "tools/qxbundle/BuildError.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace QXTools {

namespace {
// Lets unique_ptr release the OpenSSL key on each way out, including the BuildError throws.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Writes the high half of each byte first, in lowercase: the byte 167 (0xa7) becomes "a7".
std::string Hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

// Accepts exactly 2 * n digits in either case: "3F" gives 3 * 16 + 15 = 63. A bad digit stops it
// with the bytes before it already written, so out is usable only when the result is true.
bool Unhex(const std::string& hex, unsigned char* out, size_t n) {
    if (hex.size() != 2 * n) return false;
    auto v = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    for (size_t i = 0; i < n; ++i) {
        int hi = v(hex[2 * i]), lo = v(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

Pkey LoadPrivate(const std::string& keyFile) {
    std::ifstream in(keyFile);
    if (!in) throw BuildError("can not read the key file " + keyFile);
    // Reading one word leaves out the newline that GenerateKey writes, which would otherwise break
    // the exact length check in Unhex.
    std::string hex;
    in >> hex;
    unsigned char raw[32];
    if (!Unhex(hex, raw, 32)) throw BuildError("the key file " + keyFile + " does not hold 64 hexadecimal digits");
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw, 32));
    // The key object holds its own copy, so the raw bytes are wiped before the check below can
    // throw. OPENSSL_cleanse is used because a plain memset of a dying buffer may be optimised
    // away.
    OPENSSL_cleanse(raw, sizeof raw);
    if (!key) throw BuildError("the key file " + keyFile + " does not hold an Ed25519 key");
    return key;
}

std::string PublicOf(EVP_PKEY* key) {
    unsigned char pub[32];
    size_t n = sizeof pub;
    if (EVP_PKEY_get_raw_public_key(key, pub, &n) != 1 || n != 32) throw BuildError("can not derive the public key");
    return Hex(pub, n);
}
}  // namespace

std::string ManifestSigner::GenerateKey(const std::string& keyFile) {
    if (std::filesystem::exists(keyFile)) throw BuildError("the key file " + keyFile + " exists already; it is never overwritten");
    unsigned char raw[32];
    if (RAND_bytes(raw, sizeof raw) != 1) throw BuildError("no random bytes for a key");
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw, 32));
    std::string privateHex = Hex(raw, 32);
    OPENSSL_cleanse(raw, sizeof raw);
    if (!key) throw BuildError("can not make an Ed25519 key");
    std::string pub = PublicOf(key.get());
    {
        // With this mask a new file loses all group and other permissions from the moment it is
        // created: 0666 becomes 0600. The mask belongs to the whole process, so it is put back as
        // soon as the file is open.
        mode_t old = ::umask(077);
        std::ofstream out(keyFile, std::ios::trunc);
        ::umask(old);
        out << privateHex << "\n";
        if (!out) throw BuildError("can not write the key file " + keyFile);
    }
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Created under the restored mask, since the public half needs no protection from other
    // readers.
    std::ofstream pubOut(keyFile + ".pub", std::ios::trunc);
    pubOut << pub << "\n";
    if (!pubOut) throw BuildError("can not write the public key file " + keyFile + ".pub");
    return pub;
}

// The temporary key lives until the end of the full expression, so the pointer stays valid
// throughout PublicOf.
std::string ManifestSigner::PublicKeyHex(const std::string& keyFile) { return PublicOf(LoadPrivate(keyFile).get()); }

std::string ManifestSigner::Sign(const std::string& keyFile, const std::string& message) {
    Pkey key = LoadPrivate(keyFile);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    unsigned char sig[64];
    size_t n = sizeof sig;
    // The digest argument is null because Ed25519 does its own hashing, and the message must be
    // given in one call. n goes in as the buffer size and comes back as the signature length.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 || n != 64)
        throw BuildError("can not sign the manifest");
    return std::string(reinterpret_cast<const char*>(sig), n);
}

bool ManifestSigner::Verify(const std::string& publicKeyHex, const std::string& message, const std::string& signature) {
    unsigned char pub[32];
    // Malformed hexadecimal or a signature of another length counts as a failed verification, not
    // as an error.
    if (!Unhex(publicKeyHex, pub, 32) || signature.size() != 64) return false;
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, pub, 32));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Compared with 1 because OpenSSL may report an error as a negative value, which would be true
    // as a bool.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace QXTools
