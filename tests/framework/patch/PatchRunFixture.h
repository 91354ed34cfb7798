#pragma once
// A patch run as the boot prepares it: application version 1.2.0, the test content's
// public key, the resource manager and the patcher set up. Restart() is the same
// device started again.
#include "engine/platform/Application.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/PatchContent.h"
#include "framework/patch/PatchFixture.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"

#include <filesystem>
#include <string>

namespace QXTest {

class PatchRunFixture : public PatchFixture {
protected:
    void SetUp() override {
        PatchFixture::SetUp();
        Prepare();
    }
    // The boot's part: settings, the resource manager (which sets up the patcher and its folder).
    virtual void Prepare() {
        Engine::Application::InternalState().version = "1.2.0";
        QXGame::Config::PatchSetting::Instance().ManifestPublicKey = content.publicKey;
        QXGame::Resource::ResourceManager::Instance().PreInit();
        auto& patcher = QXGame::Patch::Patcher::Instance();
        patcher.hasAssemblyHotfixLoaded = false;
        patcher.hasAssemblyChanged = false;
    }
    void Restart() {
        RestartPlayer();
        PointAtServer();
        Prepare();
    }

    // The server path of data bundle i of the published content, whatever its hash.
    std::string BundleUrlPath(int i) const {
        namespace fs = std::filesystem;
        for (auto& e : fs::directory_iterator(site.Path() / "Ravenhold/debug/Android/AssetBundles")) {
            std::string name = e.path().filename().string();
            if (name.rfind("b" + std::to_string(i) + "_", 0) == 0) return "/" + fs::relative(e.path(), site.Path()).generic_string();
        }
        return {};
    }

    PatchContent content;
};

}  // namespace QXTest
