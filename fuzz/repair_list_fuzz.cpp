// The special repair list as downloaded.
#include "engine/core/Debug.h"
#include "framework/patch/RepairList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    QXGame::Patch::SpecialRepair repair;
    repair.ParseJsonData(std::string(reinterpret_cast<const char*>(data), size));
    // Each key must be reported as needing repair, whatever its mapped value. A parse that leaves
    // the map empty checks nothing here.
    for (auto& [name, need] : repair.repairDic)
        if (!repair.NeedRepair(name)) __builtin_trap();
    return 0;
}
