// The server list and maintenance notice as downloaded.
#include "engine/core/Debug.h"
#include "framework/patch/ServerList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    QXGame::Patch::ServerList list("http://127.0.0.1/servers.xml");
    // The input goes straight to the parser. Once it is accepted, each name in the map must also
    // be found by lookup.
    if (list.ParseServerList(std::string(reinterpret_cast<const char*>(data), size)))
        for (auto& [name, info] : list.ServerInfos())
            if (list.GetServerInfo(name) == nullptr) __builtin_trap();
    return 0;
}
