// The settings store file: whatever bytes lie on disk, opening never crashes and the
// store stays usable.
#include "engine/core/Debug.h"
#include "engine/platform/SettingsStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    // The process id keeps parallel fuzz processes off each other's file.
    static const std::string path = "/tmp/qx-fuzz-settings-" + std::to_string(getpid()) + ".sqlite";
    {
        // The inner scope closes the stream, so the bytes are on file before Open reads them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::SettingsStore::Open(path);
    (void)Engine::SettingsStore::GetInt("Language", -1);
    (void)Engine::SettingsStore::GetString("LocalPackageVersion");
    Engine::SettingsStore::SetInt("probe", 1);
    Engine::SettingsStore::Save();
    // Even after opening damaged bytes, a value just set must read back as 1.
    if (Engine::SettingsStore::GetInt("probe") != 1) __builtin_trap();
    // Closed before the file is removed, so the next input opens a new store.
    Engine::SettingsStore::Close();
    std::remove(path.c_str());
    return 0;
}
