#pragma once
// Ed25519 keys and detached signatures of the bundle manifest. A key file holds the
// 32-byte private key as 64 hexadecimal digits; the public key is 64 hexadecimal
// digits as well (the form PatchSetting::ManifestPublicKey takes); a signature file
// holds the 64 raw signature bytes.
#include <string>

namespace QXTools {

class ManifestSigner {
public:
    // Writes a new private key to keyFile (readable by its owner only) and its public
    // key to keyFile + ".pub"; returns the public key. Refuses to overwrite a key file.
    static std::string GenerateKey(const std::string& keyFile);
    // Throws BuildError when the key file is missing or malformed.
    static std::string PublicKeyHex(const std::string& keyFile);
    static std::string Sign(const std::string& keyFile, const std::string& message);
    static bool Verify(const std::string& publicKeyHex, const std::string& message, const std::string& signature);
};

}  // namespace QXTools
