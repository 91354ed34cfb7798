// "PatchVersion" as an earlier run (or a damaged disk) left it in the patch folder.
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "framework/patch/LocalPatchFiles.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    static const std::string root = "/tmp/qx-fuzz-patchversion-" + std::to_string(getpid());
    Engine::Application::InternalState().persistentDataPath = root;
    std::filesystem::create_directories(QXGame::Patch::LocalPatchFiles::PatchFolder());
    {
        std::ofstream out(QXGame::Patch::LocalPatchFiles::VersionFilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Whatever is read back must survive a write and a second read unchanged.
    if (auto version = QXGame::Patch::LocalPatchFiles::ReadVersion()) {
        if (!QXGame::Patch::LocalPatchFiles::WriteVersion(*version)) __builtin_trap();
        auto again = QXGame::Patch::LocalPatchFiles::ReadVersion();
        if (!again || *again != *version) __builtin_trap();
    }
    return 0;
}
