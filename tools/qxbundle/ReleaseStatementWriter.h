#pragma once
// The build's side of the release statement: what a publication is for (patch version,
// serial, project, folder, platform) plus the manifest's size and SHA-256, signed with
// the publisher's Ed25519 key.
#include "framework/patch/ReleaseStatement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QXTools {

struct ReleaseFields {
    std::string patchVersion;
    std::optional<uint64_t> serial;
    std::string project;
    std::string folder;
    std::string platform;
};

class ReleaseStatementWriter {
public:
    ReleaseStatementWriter() = delete;

    // Throws BuildError for fields that can not stand in a statement.
    static void Check(const ReleaseFields& fields);
    // The whole signed document for these manifest bytes.
    static std::string Write(const std::string& keyFile, const ReleaseFields& fields, const std::string& manifestBytes);
    // Signs a statement as it is (tests and tools that need one of their own).
    static std::string Sign(const std::string& keyFile, const QXGame::Patch::ReleaseStatement& statement);
};

}  // namespace QXTools
