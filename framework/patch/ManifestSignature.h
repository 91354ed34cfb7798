#pragma once
// Ed25519 verification with the package's public key: the check under the release
// statement (ReleaseStatement), whose signature covers what a manifest is for.
#include <string>

namespace QXGame::Patch {

class ManifestSignature {
public:
    ManifestSignature() = delete;

    static constexpr const char* FileSuffix = ".sig";
    // publicKeyHex: 64 hexadecimal digits. False for a malformed key or signature too.
    static bool Verify(const std::string& publicKeyHex, const std::string& message, const std::string& signature);
};

}  // namespace QXGame::Patch
