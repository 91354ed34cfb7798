// The installed package's own JSON files and a device profile, as a player reads them
// at start: "package.json", "Scenes/BuildSettings.json" and the profile each get the
// input; any bytes start the player or are reported, and nesting has a limit.
#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    static const std::filesystem::path root = "/tmp/qx-fuzz-package-" + std::to_string(getpid());
    std::filesystem::create_directories(root / "Scenes");
    for (const char* name : {"package.json", "Scenes/BuildSettings.json", "profile.json"}) {
        std::ofstream out(root / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::PlayerOptions options;
    options.packagePath = root.string();
    options.deviceProfile = (root / "profile.json").string();
    Engine::Player player(options);
    return 0;
}
