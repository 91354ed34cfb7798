#pragma once
// The signed release statement that travels as "MasterManifest.sig" next to each bundle
// manifest. A bare signature over the manifest's bytes would let anyone on the path
// replay an older manifest, one built for another platform or content line, and the
// code it leads to: the statement says what the manifest is for, and the patcher
// accepts a manifest only when the statement verifies, matches the bytes and matches
// the run that fetched it.
//
// The document is UTF-8 text, one "Key: value" line per field, each ended by LF, in
// exactly this order:
//   QX-Release-Statement: 1
//   Project: <project folder>
//   Folder: <content line, or the review / hotfix folder, below the project folder>
//   Platform: <Android | IOS | WebGL>
//   Patch-Version: <the patch version the manifest installs>
//   Serial: <decimal, grows with every publication of that folder>
//   Manifest-Size: <decimal byte count>
//   Manifest-SHA256: <64 lower-case hexadecimal digits>
//   Signature: <128 lower-case hexadecimal digits>
// The Ed25519 signature covers the exact bytes of every line before "Signature:".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QXGame::Patch {

class ReleaseStatement {
public:
    static constexpr const char* FileSuffix = ".sig";
    static constexpr size_t MaxDocumentBytes = 4096;

    std::string project;
    std::string folder;
    std::string platform;
    std::string patchVersion;
    uint64_t serial = 0;
    uint64_t manifestSize = 0;
    std::string manifestSha256;
    std::string signature;  // 64 raw bytes once parsed

    // The signed part of the document (every line before "Signature:").
    std::string Body() const;
    // The whole document with a signature of 64 raw bytes.
    std::string Document(const std::string& signature) const;

    // Reads a document; nothing, with the reason in `error`, when it is not one. The
    // signature is not checked here.
    static std::optional<ReleaseStatement> Parse(std::string_view document, std::string& error);
    // Parse and verify with the package's public key (64 hexadecimal digits).
    static std::optional<ReleaseStatement> ParseVerified(std::string_view document, const std::string& publicKeyHex, std::string& error);

    // The statement describes these manifest bytes.
    bool Describes(std::string_view manifestBytes, std::string& error) const;

    // What the run that fetched the manifest expects.
    struct Run {
        std::string patchVersion;  // the version this run decided to install
        std::string platform;      // the platform folder it fetched from
        std::string manifestUrl;   // the address the manifest came from
    };
    // Checks the statement against the run and against the statement installed before
    // (a lower serial for the same folder is a replay). False with the reason.
    bool Matches(const Run& run, const std::optional<ReleaseStatement>& installed, std::string& error) const;

    // The path part of an address: after scheme and host, before query and fragment.
    static std::string UrlPath(const std::string& url);
    static std::string Sha256Hex(std::string_view bytes);
    // A text that can stand in a field: 1 to 128 printable ASCII characters, no space.
    static bool IsFieldText(std::string_view text);
    // A folder below the project folder: segments of letters, digits, '.', '_' and
    // '-', separated by '/', none of them "." or "..".
    static bool IsFolder(std::string_view text);

private:
    std::string m_SignedBytes;  // as read, so the check covers the very bytes that were signed
};

}  // namespace QXGame::Patch
