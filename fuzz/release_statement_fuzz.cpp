// The release statement ("MasterManifest.sig") as a server or a damaged disk offers it:
// any bytes are a statement or a clean refusal, and one that reads back reads the same.
#include "engine/core/Debug.h"
#include "framework/patch/ReleaseStatement.h"

#include <cstddef>
#include <cstdint>
#include <string>

using QXGame::Patch::ReleaseStatement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string document(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto statement = ReleaseStatement::Parse(document, error);
    // No key verifies a fuzzed signature.
    if (ReleaseStatement::ParseVerified(document, std::string(64, '0'), error)) __builtin_trap();
    if (!statement) return 0;
    // The format is canonical: what was read is exactly what it writes.
    if (statement->Document(statement->signature) != document) __builtin_trap();
    statement->Describes(document, error);
    ReleaseStatement::Run run{statement->patchVersion, statement->platform,
                              "http://h/" + statement->project + "/" + statement->folder + "/" + statement->platform + "/MasterManifest"};
    if (!statement->Matches(run, statement, error)) __builtin_trap();
    run.manifestUrl = "http://h/x/" + statement->platform + "/MasterManifest?" + document.substr(0, 16);
    statement->Matches(run, std::nullopt, error);
    return 0;
}
