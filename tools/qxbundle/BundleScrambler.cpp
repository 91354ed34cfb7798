#include "tools/qxbundle/BundleScrambler.h"

#include "engine/core/Random.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/ABEncrypt.h"
#include "tools/qxbundle/BuildError.h"

#include <openssl/evp.h>

#include <memory>

namespace QXTools {

namespace fs = std::filesystem;
using QXGame::Config::GameConfig;
using QXGame::Resource::ABEncrypt;

uint32_t BundleScrambler::ContentSeed(const std::string& name, const std::string& bytes) {
    // The name's length first, so no name/bytes split of one input collides with another.
    const uint64_t nameLength = name.size();
    unsigned char lengthBytes[8];
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(nameLength >> (8 * i));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 || EVP_DigestUpdate(ctx.get(), lengthBytes, sizeof lengthBytes) != 1 ||
        EVP_DigestUpdate(ctx.get(), name.data(), name.size()) != 1 || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), md, &n) != 1)
        throw BuildError("SHA-256 failed");
    return uint32_t(md[0]) | uint32_t(md[1]) << 8 | uint32_t(md[2]) << 16 | uint32_t(md[3]) << 24;
}

void BundleScrambler::Scramble(const fs::path& abDir, const std::map<std::string, std::string>& bundles, std::optional<uint32_t> buildSeed) {
    const int H = GameConfig::ABEncryptLength;
    if (buildSeed) {
        Engine::Random::InitState(static_cast<int>(*buildSeed));
        ABEncrypt::Encrypt(abDir.string(), H);
        return;
    }
    const fs::path outDir = abDir.string() + "_encrypted";
    for (auto& [name, bytes] : bundles) {
        const fs::path source = abDir / name, target = outDir / name;
        fs::create_directories(target.parent_path());
        const bool scrambled = name.size() >= 7 && name.compare(name.size() - 7, 7, ".bundle") == 0;
        if (!scrambled) {
            fs::copy_file(source, target, fs::copy_options::overwrite_existing);
            continue;
        }
        Engine::Random::InitState(static_cast<int>(ContentSeed(name, bytes)));
        if (!ABEncrypt::EncryptFile(source.string(), target.string(), H)) throw BuildError("can not write the scrambled copy of " + name);
    }
}

}  // namespace QXTools
