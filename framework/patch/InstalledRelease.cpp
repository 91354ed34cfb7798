/*
 * Brings in a manifest together with its signed statement, either from a download or from the
 * patch folder. Both ways verify the signature first and then that the statement describes these
 * manifest bytes. They differ in the last check: a download is matched against the run and the
 * installed statement, the folder against the recorded patch version. Write saves the bytes of
 * such a release unchanged.
 */
#include "framework/patch/InstalledRelease.h"

#include "framework/common/Utils.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/LocalPatchFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace QXGame::Patch {

namespace {
const std::string& PublicKey() { return Config::PatchSetting::Instance().ManifestPublicKey; }

// Reads a whole regular file of at most `limit` bytes; never follows a link.
bool ReadFile(const std::string& path, size_t limit, std::string& out, bool& present) {
    present = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // Only a missing file counts as absent. A link refused by O_NOFOLLOW or a denied open sets
        // present, so Read reports an error for it.
        present = errno != ENOENT;
        return false;
    }
    present = true;
    out.clear();
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The limit is tested before appending: with a limit of 100 and 90 bytes held, a read of
        // 10 passes and one of 11 fails.
        if (n < 0 || out.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

constexpr size_t kMaxManifestBytes = 64u * 1024u * 1024u;
}  // namespace

std::string InstalledRelease::StatementFilePath() { return LocalPatchFiles::ManifestFilePath() + ReleaseStatement::FileSuffix; }

// The reason for a failure is dropped, so a missing, oversized or wrongly signed statement all
// look the same to the caller.
std::optional<ReleaseStatement> InstalledRelease::ReadStatement() {
    std::string document, error;
    bool present = false;
    if (!ReadFile(StatementFilePath(), ReleaseStatement::MaxDocumentBytes, document, present)) return std::nullopt;
    return ReleaseStatement::ParseVerified(document, PublicKey(), error);
}

std::optional<AcceptedRelease> InstalledRelease::AcceptDownload(std::string document, std::string manifest, const ReleaseStatement::Run& run,
                                                                std::string& error) {
    auto statement = ReleaseStatement::ParseVerified(document, PublicKey(), error);
    // The checks stop at the first failure. Matches receives an empty optional when no installed
    // statement verifies.
    if (!statement || !statement->Describes(manifest, error) || !statement->Matches(run, ReadStatement(), error)) return std::nullopt;
    return AcceptedRelease{std::move(*statement), std::move(document), std::move(manifest)};
}

std::optional<AcceptedRelease> InstalledRelease::Read(const std::string& localPatchVersion, bool& present, std::string& error) {
    AcceptedRelease release;
    // Without a manifest, present is false and error stays untouched, so the caller has to look at
    // present first.
    if (!ReadFile(LocalPatchFiles::ManifestFilePath(), kMaxManifestBytes, release.manifest, present)) {
        if (present) error = "the installed manifest can not be read";
        return std::nullopt;
    }
    bool statementPresent = false;
    if (!ReadFile(StatementFilePath(), ReleaseStatement::MaxDocumentBytes, release.document, statementPresent)) {
        error = "the installed manifest has no release statement";
        return std::nullopt;
    }
    auto statement = ReleaseStatement::ParseVerified(release.document, PublicKey(), error);
    if (!statement || !statement->Describes(release.manifest, error)) return std::nullopt;
    // A properly signed pair is still refused when the version file names another release, such as
    // a statement for 1.2 beside a recorded 1.1.
    if (statement->patchVersion != localPatchVersion) {
        error = "the installed statement is for patch version " + statement->patchVersion + ", the patch folder records " + localPatchVersion;
        return std::nullopt;
    }
    release.statement = std::move(*statement);
    return release;
}

bool InstalledRelease::Write(const AcceptedRelease& release) {
    // If the statement can not be saved, the manifest is not written either.
    return Utils::SaveToFile(StatementFilePath(), release.document) && Utils::SaveToFile(LocalPatchFiles::ManifestFilePath(), release.manifest);
}

}  // namespace QXGame::Patch
