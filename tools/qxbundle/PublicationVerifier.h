#pragma once
// `qxbundle verify`: checks a publication before it goes to the server. Every release
// statement found (in a build's output folder, or the one named) must verify with the
// public key, describe the manifest beside it, and name the folder it lies in; what
// each says is printed.
#include <ostream>
#include <string>

namespace QXTools {

class PublicationVerifier {
public:
    PublicationVerifier() = delete;

    // target: a build's output folder or a "MasterManifest.sig" file. publicKey: 64
    // hexadecimal digits, or a file holding them. Returns the number of failures (a
    // target with no statement counts as one); throws BuildError for a bad key.
    static int Verify(const std::string& target, const std::string& publicKey, std::ostream& out);
};

}  // namespace QXTools
