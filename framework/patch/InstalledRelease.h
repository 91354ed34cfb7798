#pragma once
// The release the patch folder holds: "MasterManifest" and, beside it, the release
// statement it was accepted with ("MasterManifest.sig"). Both are written atomically,
// the statement first, so the manifest that marks an update complete never stands
// without the statement that vouches for it. At start the manifest is read once and
// checked against the statement before it is used: one changed on disk is refused and
// fetched again.
#include "framework/patch/ReleaseStatement.h"

#include <optional>
#include <string>

namespace QXGame::Patch {

// A manifest and the statement that vouches for it, both as the exact bytes received.
struct AcceptedRelease {
    ReleaseStatement statement;
    std::string document;
    std::string manifest;
};

class InstalledRelease {
public:
    InstalledRelease() = delete;

    static std::string StatementFilePath();

    // A downloaded manifest and statement, checked against the run and the installed
    // statement; nothing, with the reason, when any check fails.
    static std::optional<AcceptedRelease> AcceptDownload(std::string document, std::string manifest, const ReleaseStatement::Run& run,
                                                         std::string& error);
    // The patch folder's manifest checked against its statement and the local patch
    // version. `present` tells whether there was a manifest to check at all.
    static std::optional<AcceptedRelease> Read(const std::string& localPatchVersion, bool& present, std::string& error);
    // The installed statement when its signature verifies, whatever became of its
    // manifest: the floor for the serial of the next one.
    static std::optional<ReleaseStatement> ReadStatement();

    static bool Write(const AcceptedRelease& release);
};

}  // namespace QXGame::Patch
