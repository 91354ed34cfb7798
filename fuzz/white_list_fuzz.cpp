// The device white list as downloaded.
#include "engine/core/Debug.h"
#include "framework/patch/WhiteList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    QXGame::Patch::WhiteList list;
    // On an accepted list, each stored id must be found again by the lookup.
    if (list.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        for (auto& id : list.whiteList)
            if (!list.IsInWhiteList(id)) __builtin_trap();
    return 0;
}
