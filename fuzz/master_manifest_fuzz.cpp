// "MasterManifest" as downloaded: read, look up, write back.
#include "TableRoundTrip.h"
#include "engine/core/Debug.h"
#include "framework/resource/MasterManifest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    // Traps if an accepted manifest does not write back stably; a refused one simply returns.
    QXFuzz::CheckRoundTrip<QXGame::Resource::MasterManifest>(input, [] { return QXGame::Resource::MasterManifest(); });
    // CheckRoundTrip keeps its tables to itself, so the lookups need a manifest of their own.
    QXGame::Resource::MasterManifest manifest;
    QXGame::Resource::BinaryReader reader(input);
    // The result is ignored on purpose of coverage: the lookups run after a refused read too.
    manifest.Deserialize(reader);
    (void)manifest.GetAssetBundleLoader("ui_main");
    (void)manifest.GetABNameWithHash("ui_main.bundle");
    return 0;
}
