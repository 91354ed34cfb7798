/*
 * Checks signed release statements against a public key and the files around them, printing a
 * block for each. Verify resolves the key argument first, so a bad key throws before the target is
 * looked at, then collects the statements and passes them to VerifyOne. There the signature comes
 * first, then the manifest's bytes, then the folder, and the first fault ends that statement's
 * checks.
 */
#include "tools/qxbundle/PublicationVerifier.h"

#include "framework/patch/ReleaseStatement.h"
#include "tools/qxbundle/BuildError.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace QXTools {

namespace fs = std::filesystem;
using QXGame::Patch::ReleaseStatement;

namespace {

bool IsHexKey(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ResolveKey(const std::string& key) {
    // Text that is itself 64 hexadecimal digits is taken as the key, even when a file has that
    // name.
    if (IsHexKey(key)) return key;
    std::error_code ec;
    if (fs::is_regular_file(key, ec)) {
        std::istringstream in(ReadFile(key));
        // Takes the first word of the file, so a line break or further text after the digits is
        // ignored.
        std::string hex;
        in >> hex;
        if (IsHexKey(hex)) return hex;
        throw BuildError("the public key file " + key + " does not hold 64 hexadecimal digits");
    }
    throw BuildError("--pubkey must be 64 hexadecimal digits or a file holding them");
}

// Statements of a build's output folder: the server layout's and the package's.
std::vector<fs::path> FindStatements(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() == std::string("MasterManifest") + ReleaseStatement::FileSuffix) found.push_back(it->path());
    }
    // Directory iteration has no set order; sorting keeps the report in the same order from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

bool VerifyOne(const fs::path& sig, const std::string& key, std::ostream& out) {
    out << sig.string() << "\n";
    std::string error;
    std::string document = ReadFile(sig);
    auto statement = ReleaseStatement::ParseVerified(document, key, error);
    if (!statement) {
        out << "  FAILED: " << error << "\n";
        return false;
    }
    // The fields are printed only once ParseVerified has accepted the document with this key;
    // before that only its error is shown.
    out << "  project " << statement->project << ", folder " << statement->folder << ", platform " << statement->platform << "\n";
    out << "  patch version " << statement->patchVersion << ", serial " << statement->serial << "\n";
    out << "  manifest " << statement->manifestSize << " bytes, SHA-256 " << statement->manifestSha256 << "\n";
    fs::path manifest = sig.parent_path() / "MasterManifest";
    std::error_code ec;
    if (!fs::is_regular_file(manifest, ec)) {
        out << "  FAILED: no MasterManifest beside the statement\n";
        return false;
    }
    if (!statement->Describes(ReadFile(manifest), error)) {
        out << "  FAILED: " << error << "\n";
        return false;
    }
    // Served from a platform folder, the statement must name the folder it lies in (the
    // package's and the scrambled copies' lie in folders of their own).
    std::string where = fs::absolute(sig.parent_path()).lexically_normal().generic_string() + "/";
    // Project game, folder main and platform IOS give "/game/main/IOS/", which the path of
    // /srv/out/game/main/IOS ends with. The leading slash keeps a folder mygame from passing for
    // game.
    std::string named = "/" + statement->project + "/" + statement->folder + "/" + statement->platform + "/";
    std::string parent = sig.parent_path().filename().string();
    bool served = parent == "Android" || parent == "IOS" || parent == "WebGL";
    // The size test has to come first: the subtraction is unsigned and would wrap for a shorter
    // path, and compare would then throw out_of_range.
    if (served && (where.size() < named.size() || where.compare(where.size() - named.size(), named.size(), named) != 0)) {
        out << "  FAILED: the statement names " << named << " but lies in " << sig.parent_path().string() << "\n";
        return false;
    }
    out << "  OK: signature verifies and the manifest matches\n";
    return true;
}

}  // namespace

int PublicationVerifier::Verify(const std::string& target, const std::string& publicKey, std::ostream& out) {
    const std::string key = ResolveKey(publicKey);
    std::error_code ec;
    std::vector<fs::path> statements;
    if (fs::is_directory(target, ec)) statements = FindStatements(target);
    else if (fs::is_regular_file(target, ec)) statements.push_back(target);
    if (statements.empty()) {
        out << "no release statement found at " << target << "\n";
        return 1;
    }
    int failures = 0;
    // Goes on after a failure, so one run shows the state of every statement found.
    for (auto& s : statements) failures += VerifyOne(s, key, out) ? 0 : 1;
    return failures;
}

}  // namespace QXTools
