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

    PatchContent content;
};

}  // namespace QXTest
