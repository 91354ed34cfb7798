// The channel patch list as downloaded.
#include "engine/core/Debug.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/patch/PatchList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    // The instance outlives a single input, so the channel is set again before each parse.
    QXGame::ApplicationVersion::Instance().m_ChannelID = "Official";
    QXGame::Patch::PatchList list;
    // The getters run only on an accepted list, and their results are dropped: the check is that
    // they return at all.
    if (list.ParseRemotePatchList(std::string(reinterpret_cast<const char*>(data), size))) {
        (void)list.PatchUrls();
        (void)list.CheckPatchUrls();
        (void)list.GetSwitch("IsOpenHotfix");
    }
    return 0;
}
