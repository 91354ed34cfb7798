#pragma once
// A game installed on a device: a package with the game's content (its code module, the
// game manager template, data and scripts), a content server on 127.0.0.1 and the real
// boot from the first scene, stepped frame by frame while the network works in real time.
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/BootPackage.h"
#include "framework/patch/PatchContent.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace QXTest {

class InstalledGame : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        server = std::make_unique<TestHttpServer>(site.Path());
        // The patcher is a plain singleton: it outlives players within one test process.
        auto& patcher = QXGame::Patch::Patcher::Instance();
        patcher.hasAssemblyHotfixLoaded = false;
        patcher.hasAssemblyChanged = false;
    }
    void TearDown() override {
        QXGame::Resource::ResourceManager::Instance().Reset();
        server.reset();
        PlayerFixture::TearDown();
    }

    // The game's content. Builds with the same tag share the bytes of that part: `codeTag`
    // decides the code bundle, `dataTag` the data bundle.
    std::filesystem::path Build(const std::string& codeTag, const std::string& dataTag, bool managerRunsCode = true) {
        namespace fs = std::filesystem;
        const fs::path dir = content.work.Path() / ("game-" + std::to_string(++m_Builds));
        std::string code = ModuleBytes();
        if (codeTag != "v1") code += "\n" + codeTag;  // trailing bytes: a different file, the same library
        PatchContent::Write(dir / "content/Assets/GameResources/HotfixDll/GameCode.bytes", code);
        const std::string spinner = managerRunsCode ? R"(, {"type": "SpinnerModule.Spinner", "fields": {"turns": 4}})" : "";
        PatchContent::Write(dir / "content/Assets/GameResources/Prefab/Manager/GameManager.prefab",
                            R"({"name": "ManagerTemplate", "components": [{"type": "Transform"})" + spinner + "]}");
        PatchContent::Write(dir / "content/Assets/GameResources/Data/level.txt", "level data " + dataTag);
        PatchContent::Write(dir / "content/Assets/GameResources/Lua/main.lua", "return 'main'");
        PatchContent::Write(dir / "content/bundles.json", R"({"compress": false, "bundles": [
            {"name": "gamecode.bundle", "assets": ["Assets/GameResources/HotfixDll/*"]},
            {"name": "manager.bundle", "assets": ["Assets/GameResources/Prefab/Manager/*"]},
            {"name": "data.bundle", "assets": ["Assets/GameResources/Data/*"]},
            {"name": "script_lua.bundle", "assets": ["Assets/GameResources/Lua/**"]}]})");
        QXTools::BuildOptions o;
        o.contentDir = (dir / "content").string();
        o.outDir = (dir / "out").string();
        o.seed = 7;
        o.keyFile = content.keyFile;
        o.hashNames = true;
        o.patchVersion = "1";  // made again for the version it is published as
        o.serial = ++content.serial;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(o, report);
        return dir / "out";
    }

    // Installs build `out` as the application's package.
    void Install(const std::filesystem::path& out, const std::vector<std::string>& codeList,
                 const nlohmann::json& globalConfig = {{"FPS", 30}}) {
        WriteBootPackage(package, globalConfig);
        PatchContent::Install(out, package.Path());
        package.Write("Resources/HotfixDllConfig.json", nlohmann::json({{"type", "HotfixDllConfig"}, {"fields", {{"hotfixDllList", codeList}}}}).dump());
        package.Write("Resources/ApplicationVersion.json",
                      R"({"type": "ApplicationVersion", "fields": {"m_PatchVersion": "1", "m_ChannelID": "Official", "m_resourceDatabase": "debug"}})");
        package.Write("Resources/BinaryDatas/Setting/PatchSetting.json",
                      nlohmann::json({{"type", "PatchSetting"},
                                      {"fields", {{"ResCDNBaseURL", server->Url()}, {"ManifestPublicKey", content.publicKey}}}})
                          .dump());
    }

    // Puts build `out` on the content server as patch `version`.
    void Publish(const std::filesystem::path& out, const std::string& version) {
        content.Restate(out, version);
        PatchContent::Publish(out, site.Path());
        site.Write("Ravenhold/pl/patch.plist", PatchContent::Plist(server->Url() + "/Ravenhold", version));
    }

    // Starts the application on the device: a new player, the agreement accepted earlier,
    // an Android phone on Wi-Fi.
    void Launch() {
        RestartPlayer();
        QXGame::Common::FrameworkUtils::AgreeUserAgreement();
        auto& state = Engine::Application::InternalState();
        state.platform = Engine::RuntimePlatform::Android;
        state.reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        ASSERT_TRUE(player->LoadBootScene());
    }

    // Steps frames until `done`; false when it never came or the application quit first.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        StepInRealTime([&] { return done() || Engine::Application::IsQuitRequested(); }, seconds);
        return done();
    }

    static Engine::Ref<Engine::GameObject> GameManager() { return Engine::GameObject::Find("GameManager"); }

    static std::string ModuleBytes() {
        std::ifstream in(QX_TEST_SPINNER_MODULE, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir site;
    PatchContent content;
    std::unique_ptr<TestHttpServer> server;

private:
    int m_Builds = 0;
};

}  // namespace QXTest
