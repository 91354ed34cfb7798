#include "framework/patch/AssetBundleTask.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/patch/RemoteDocument.h"
#include "framework/resource/AssetBundleLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace QXGame::Patch {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {
bool InsideFolder(const fs::path& folder, const fs::path& file) {
    fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void AssetBundleTask::RemoveStaging(const std::string& bundleFolder) {
    // "<bundle>.download" and the transport's "<bundle>.download.part" with its validator.
    static const std::string kMarker = StagingPath("");
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(bundleFolder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const size_t at = name.rfind(kMarker);
        if (at == std::string::npos || at == 0) continue;
        const std::string rest = name.substr(at + kMarker.size());
        if (rest.empty() || rest.rfind(".part", 0) == 0) stale.push_back(it->path());
    }
    for (auto& p : stale) {
        fs::remove(p, ec);
        if (!ec) Debug::Log("删除残留的下载文件：" + p.string());
    }
}

std::shared_ptr<Engine::IEnumerator> AssetBundleTask::Execute(std::function<void(bool)> callback) {
    return std::make_shared<Engine::Routine>(Run(std::move(callback)));
}

Engine::Routine AssetBundleTask::Run(std::function<void(bool)> callback) {
    const std::string url = loader->URL();
    Debug::Log(fmt::format("Start Download Assetbundle {0}", url));
    const std::string target = loader->PersistentDataPath();
    // The manifest's names are checked when it is read; the path is checked again here
    // because it is what gets written.
    if (!InsideFolder(LocalPatchFiles::PatchFolder(), target)) {
        Debug::LogError(fmt::format("Download Assetbundle failed {0}", url));
        callback(false);
        co_return;
    }
    auto request = RemoteDocument::Request(url, 0);
    // A task stopped with its host (a reload mid-download) takes its transfer with it.
    Engine::AbortOnExit abortOnExit(request);
    // The body lands in the staging name's part file (kept for a resume) and the
    // transport renames it onto the bundle's file only once its size and MD5 are the
    // manifest's, off this thread; anything else leaves the old file as it was.
    request->SetDownloadFile(StagingPath(target), true);
    request->SetVerifiedDestination(target, static_cast<uint64_t>(loader->Size), Lower(loader->MD5));
    if (loader->Size > 0) request->SetMaxBodySize(static_cast<uint64_t>(loader->Size));
    co_yield request->SendWebRequest();
    if (request->IsBodyRejected()) {
        Debug::LogError(fmt::format("Download Assetbundle failed {0}, received {1} bytes with MD5 {2}, the manifest says {3} bytes with MD5 {4}", url,
                                    request->GetDownloadedBytes(), request->GetDownloadedMD5(), loader->Size, loader->MD5));
        callback(false);
        co_return;
    }
    if (!request->GetError().empty()) {
        if (request->GetError() == "Cannot write the download file")
            Debug::LogError(fmt::format("Download Assetbundle SaveToFile failed {0}, {1}", url, target));
        else
            Debug::LogError(fmt::format("Download Assetbundle failed {0}", url));
        callback(false);
        co_return;
    }
    // The file system is synced before the table records it (once for all bundles landed
    // since the last record, so no thread waits on the disk for each one).
    LocalPatchFiles::NoteRenamedInto(target);
    Patcher::Instance().OnAssetBundleDownload(*loader);
    callback(true);
}

}  // namespace QXGame::Patch
