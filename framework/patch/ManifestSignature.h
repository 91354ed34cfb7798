#pragma once
// The detached Ed25519 signature that the content build puts next to each bundle
// manifest ("MasterManifest.sig", 64 raw bytes). The package carries the public key;
// a manifest that does not verify is never used, so the code it leads to is authentic.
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
