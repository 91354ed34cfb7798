#pragma once
// Whole patch runs as the start screen drives them: StartPatch, then the download when
// it asks for one, with the server's request counts per bundle.
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "PatchContent.h"
#include "PatchRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace QXTest {

class PatcherTest : public PatchRunFixture {
protected:
    using PatchMsg = QXGame::Patch::PatchMsg;
    using Patcher = QXGame::Patch::Patcher;
    using LocalPatchFiles = QXGame::Patch::LocalPatchFiles;
    static Patcher& patcher() { return Patcher::Instance(); }
    std::string Base() const { return server->Url() + "/Ravenhold"; }
    void ServePlist(const std::string& patch, const std::string& extra = "", const std::string& urls = "") {
        Serve("pl/patch.plist", PatchContent::Plist(Base(), patch, extra, urls));
    }
    std::string BundlePath(int i) const { return "/Ravenhold/debug/Android/AssetBundles/b" + std::to_string(i) + "_"; }
    // Requests for bundle i (whatever its hash).
    int BundleRequests(int i) const {
        int n = 0;
        for (auto& e : std::filesystem::recursive_directory_iterator(site.Path() / "Ravenhold/debug/Android/AssetBundles")) {
            std::string p = "/" + std::filesystem::relative(e.path(), site.Path()).generic_string();
            if (p.rfind(BundlePath(i), 0) == 0) n += server->RequestCount(p);
        }
        return n;
    }
    int ManifestRequests() const { return server->RequestCount("/Ravenhold/debug/Android/MasterManifest"); }

    // StartPatch, then the download when it asks for one; returns every message.
    std::vector<PatchMsg> RunPatch(bool repair = false, bool download = true) {
        std::vector<PatchMsg> msgs;
        auto record = [&](PatchMsg m) { msgs.push_back(m); };
        EXPECT_TRUE(Run(patcher().StartPatch(record, repair)));
        if (download && !msgs.empty() && msgs.back() == PatchMsg::PatchUpdate) {
            EXPECT_TRUE(Run(patcher().DownloadAssetBundles(host, record)));
        }
        return msgs;
    }
    static std::string LocalVersionFile() {
        std::ifstream in(LocalPatchFiles::VersionFilePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string PatchFile(const std::string& name) { return LocalPatchFiles::PatchFolder() + "/AssetBundles/" + name; }

    using M = PatchMsg;
};

}  // namespace QXTest
