#pragma once
// The messages of a patch run, sent through the run's message callback.
#include <functional>
#include <string>

namespace QXGame::Patch {

enum class PatchMsg {
    None = 0,
    UpToDate = 1,
    PatchUpdate = 2,
    PatchVersionChange = 3,
    PatchVersionUnChange = 4,
    ForceAppUpdate = 5,
    HotfixDownloadFailed = 6,
    AssetBundleDownloadFailed = 7,
    PListDownloadFailed = 8,
    ServerListDownloadFailed = 9,
    ManifestDownloadFailed = 10,
    ReadStreamingMD5Failed = 11,
    ReadLocalMD5Failed = 12,
    NothingToDownload = 13,
};

using PatchMsgCallback = std::function<void(PatchMsg)>;

std::string PatchMsgName(PatchMsg msg);

}  // namespace QXGame::Patch
