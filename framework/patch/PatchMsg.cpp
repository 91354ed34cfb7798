/*
 * Gives PatchMsg values readable names by registering them with the engine's type registry at
 * static initialization.
 */
#include "framework/patch/PatchMsg.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame::Patch {

namespace {
const bool g_Registered = [] {
    // These pairs repeat the enum in the header by hand; PatchMsgName looks names up by number, so
    // change both together.
    Engine::TypeRegistry::Get().RegisterEnum(
        "PatchMsg", {{"None", 0}, {"UpToDate", 1}, {"PatchUpdate", 2}, {"PatchVersionChange", 3}, {"PatchVersionUnChange", 4},
                     {"ForceAppUpdate", 5}, {"HotfixDownloadFailed", 6}, {"AssetBundleDownloadFailed", 7}, {"PListDownloadFailed", 8},
                     {"ServerListDownloadFailed", 9}, {"ManifestDownloadFailed", 10}, {"ReadStreamingMD5Failed", 11},
                     {"ReadLocalMD5Failed", 12}, {"NothingToDownload", 13}});
    return true;
}();
}  // namespace

std::string PatchMsgName(PatchMsg msg) { return Engine::TypeRegistry::Get().EnumMemberName("PatchMsg", static_cast<int>(msg)); }

}  // namespace QXGame::Patch
