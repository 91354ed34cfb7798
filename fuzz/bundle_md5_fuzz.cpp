// "AssetBundleMD5", packaged or left in the patch folder by an earlier run.
#include "TableRoundTrip.h"
#include "engine/core/Debug.h"
#include "framework/resource/AssetBundleMD5.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    QXFuzz::CheckRoundTrip<QXGame::Resource::AssetBundleMD5>(input, [] { return QXGame::Resource::AssetBundleMD5(); });
    return 0;
}
