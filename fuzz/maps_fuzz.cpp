// The map files of the map bundle ("asset_map.bytes", "lua_map.bytes", "atlas_map.bytes");
// the first byte picks the map.
#include "TableRoundTrip.h"
#include "engine/core/Debug.h"
#include "framework/resource/AssetMap.h"
#include "framework/resource/LuaFileMap.h"
#include "framework/resource/SpriteAtlasMap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    // Without a first byte there is no map to pick, and size - 1 below would wrap around to a huge
    // length.
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    using namespace QXGame::Resource;
    // The remainder maps each byte to a reader: 7 % 3 is 1, so LuaFileMap gets the remaining
    // bytes.
    switch (data[0] % 3) {
        // The lambda builds an empty table for each of the two reads, so nothing carries over.
        case 0: QXFuzz::CheckRoundTrip<AssetMap>(input, [] { return AssetMap(); }); break;
        case 1: QXFuzz::CheckRoundTrip<LuaFileMap>(input, [] { return LuaFileMap(); }); break;
        default: QXFuzz::CheckRoundTrip<SpriteAtlasMap>(input, [] { return SpriteAtlasMap(); }); break;
    }
    return 0;
}
