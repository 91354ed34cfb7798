/*
 * Writes, reads and checks the signed text that ties a manifest to one project, folder, platform,
 * version and serial. Parse accepts a single strict layout and keeps the signed bytes as they were
 * read; ParseVerified then checks the signature over those bytes. Describes and Matches test the
 * parsed fields against the manifest's bytes and against the current run, but neither looks at the
 * signature, so a statement should come from ParseVerified before their answers count.
 */
#include "framework/patch/ReleaseStatement.h"

#include "framework/patch/ManifestSignature.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>

namespace QXGame::Patch {

namespace {

constexpr const char* kMagic = "QX-Release-Statement";
constexpr const char* kFormatVersion = "1";
// The position here is both the line number in the document and the index into Parse's values, so
// a reordered key changes the format and every values[n] below. Signature stays last because the
// signed bytes end where its line starts.
const std::array<const char*, 9> kKeys{kMagic,     "Project",       "Folder",          "Platform", "Patch-Version",
                                        "Serial",   "Manifest-Size", "Manifest-SHA256", "Signature"};

const char* kHex = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        s += kHex[c >> 4];
        s += kHex[c & 15];
    }
    return s;
}

bool IsLowerHex(std::string_view s, size_t digits) {
    if (s.size() != digits) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Expects input that passed IsLowerHex, since v does not check its digit: "4f" gives 4 * 16 + 15 =
// 79. An odd last digit would be dropped.
std::string Unhex(std::string_view s) {
    std::string out(s.size() / 2, '\0');
    auto v = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(v(s[2 * i]) * 16 + v(s[2 * i + 1]));
    return out;
}

// Decimal without sign or leading zeros.
bool ParseDecimal(std::string_view s, uint64_t& out) {
    // Twenty digits is the length of the largest uint64_t; a twenty-digit number above it is
    // caught by from_chars as out of range. "0" passes and "07" does not, so each number has one
    // spelling.
    if (s.empty() || s.size() > 20 || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool IsPlatform(std::string_view s) { return s == "Android" || s == "IOS" || s == "WebGL"; }

}  // namespace

// Must give the same keys, order and separators that Parse demands. The LF after the last line is
// part of the signed bytes too.
std::string ReleaseStatement::Body() const {
    std::string b;
    b += std::string(kMagic) + ": " + kFormatVersion + "\n";
    b += "Project: " + project + "\n";
    b += "Folder: " + folder + "\n";
    b += "Platform: " + platform + "\n";
    b += "Patch-Version: " + patchVersion + "\n";
    b += "Serial: " + std::to_string(serial) + "\n";
    b += "Manifest-Size: " + std::to_string(manifestSize) + "\n";
    b += "Manifest-SHA256: " + manifestSha256 + "\n";
    return b;
}

std::string ReleaseStatement::Document(const std::string& rawSignature) const { return Body() + "Signature: " + Hex(rawSignature) + "\n"; }

std::optional<ReleaseStatement> ReleaseStatement::Parse(std::string_view document, std::string& error) {
    if (document.size() > MaxDocumentBytes) {
        error = "the statement is larger than " + std::to_string(MaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    // These are views into the caller's document; the fields that are kept get copied into strings
    // below.
    std::array<std::string_view, kKeys.size()> values;
    size_t pos = 0;
    size_t signatureLine = 0;
    for (size_t i = 0; i < kKeys.size(); ++i) {
        size_t end = document.find('\n', pos);
        if (end == std::string_view::npos) {
            error = std::string("the statement ends before its ") + kKeys[i] + " line";
            return std::nullopt;
        }
        std::string_view line = document.substr(pos, end - pos);
        std::string prefix = std::string(kKeys[i]) + ": ";
        // Comparing the whole prefix at a fixed position refuses missing, repeated, swapped or
        // unknown lines. An empty value still passes here and is refused by the field checks
        // further down.
        if (line.substr(0, prefix.size()) != prefix) {
            error = "line " + std::to_string(i + 1) + " of the statement is not its " + kKeys[i] + " line";
            return std::nullopt;
        }
        values[i] = line.substr(prefix.size());
        if (i == kKeys.size() - 1) signatureLine = pos;
        pos = end + 1;
    }
    // The LF that ends the signature line must be the document's last byte, so nothing unsigned
    // can trail behind it.
    if (pos != document.size()) {
        error = "bytes follow the statement's signature";
        return std::nullopt;
    }
    if (values[0] != kFormatVersion) {
        error = "statement format " + std::string(values[0]) + " is not known";
        return std::nullopt;
    }
    ReleaseStatement s;
    s.project = values[1];
    s.folder = values[2];
    s.platform = values[3];
    s.patchVersion = values[4];
    // The first failing field sets the message and ends the chain. Success is read from `error`
    // being empty, so the caller must pass it in empty or a good document is refused.
    if (!IsFolder(s.project) || s.project.find('/') != std::string::npos) error = "the project is not a folder name";
    else if (!IsFolder(s.folder)) error = "the folder is not a relative folder";
    else if (!IsPlatform(s.platform)) error = "the platform is not Android, IOS or WebGL";
    else if (!IsFieldText(s.patchVersion)) error = "the patch version is not a plain text";
    else if (!ParseDecimal(values[5], s.serial)) error = "the serial is not a decimal number";
    else if (!ParseDecimal(values[6], s.manifestSize)) error = "the manifest size is not a decimal number";
    else if (!IsLowerHex(values[7], 64)) error = "the manifest hash is not 64 lower-case hexadecimal digits";
    else if (!IsLowerHex(values[8], 128)) error = "the signature is not 128 lower-case hexadecimal digits";
    if (!error.empty()) return std::nullopt;
    s.manifestSha256 = values[7];
    s.signature = Unhex(values[8]);
    // Cut from the document instead of rebuilt with Body(), up to but not including the signature
    // line.
    s.m_SignedBytes = document.substr(0, signatureLine);
    return s;
}

std::optional<ReleaseStatement> ReleaseStatement::ParseVerified(std::string_view document, const std::string& publicKeyHex, std::string& error) {
    auto s = Parse(document, error);
    if (!s) return std::nullopt;
    if (!ManifestSignature::Verify(publicKeyHex, s->m_SignedBytes, s->signature)) {
        error = "the statement's signature does not verify with the package's key";
        return std::nullopt;
    }
    return s;
}

bool ReleaseStatement::Describes(std::string_view manifestBytes, std::string& error) const {
    // The size is compared first because it costs nothing and spares hashing a truncated manifest.
    if (manifestBytes.size() != manifestSize) {
        error = "the manifest has " + std::to_string(manifestBytes.size()) + " bytes, the statement says " + std::to_string(manifestSize);
        return false;
    }
    // If hashing fails, Sha256Hex returns an empty string, which cannot equal the 64 digits of a
    // parsed statement, so the manifest is refused.
    if (Sha256Hex(manifestBytes) != manifestSha256) {
        error = "the manifest's SHA-256 differs from the statement's";
        return false;
    }
    return true;
}

bool ReleaseStatement::Matches(const Run& run, const std::optional<ReleaseStatement>& installed, std::string& error) const {
    if (patchVersion != run.patchVersion) {
        error = "the statement is for patch version " + patchVersion + ", this run installs " + run.patchVersion;
        return false;
    }
    if (platform != run.platform) {
        error = "the statement is for platform " + platform + ", this run fetched " + run.platform;
        return false;
    }
    // The path, not the host: rotating hosts and CDN addresses serve the same folders.
    const std::string expected = "/" + project + "/" + folder + "/" + platform + "/";
    std::string path = UrlPath(run.manifestUrl);
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    // Only the end of the directory has to match, so a host may serve the project below other
    // folders: "/cdn/Game/main/Android/" fits "/Game/main/Android/". The leading slash keeps
    // "/MyGame/main/Android/" from matching.
    if (dir.size() < expected.size() || dir.compare(dir.size() - expected.size(), expected.size(), expected) != 0) {
        error = "the statement is for " + expected + ", the manifest came from " + dir;
        return false;
    }
    // Serials are comparable only within the same project, folder and platform. An equal serial
    // passes, so the installed release can be fetched again; without an installed statement there
    // is nothing to compare.
    if (installed && installed->project == project && installed->folder == folder && installed->platform == platform &&
        serial < installed->serial) {
        error = "the statement's serial " + std::to_string(serial) + " is below the installed serial " + std::to_string(installed->serial) +
                " (a replayed older release)";
        return false;
    }
    return true;
}

std::string ReleaseStatement::UrlPath(const std::string& url) {
    std::string rest = url;
    size_t scheme = rest.find("://");
    if (scheme != std::string::npos) {
        size_t slash = rest.find('/', scheme + 3);
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    // Cut before Matches looks for the last slash, since a slash inside a query would otherwise
    // move the directory's end.
    size_t cut = rest.find_first_of("?#");
    if (cut != std::string::npos) rest.resize(cut);
    return rest;
}

std::string ReleaseStatement::Sha256Hex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha256(), nullptr) != 1) return {};
    return Hex(std::string_view(reinterpret_cast<const char*>(md), n));
}

bool ReleaseStatement::IsFieldText(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    // Bytes above 0x7f are refused whether char is signed (they are negative) or unsigned.
    // Refusing LF keeps a value from starting a line of its own.
    for (char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool ReleaseStatement::IsFolder(std::string_view text) {
    if (text.empty() || text.size() > 256) return false;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('/', start);
        std::string_view seg = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty segment means a leading, trailing or doubled slash.
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-')) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace QXGame::Patch
