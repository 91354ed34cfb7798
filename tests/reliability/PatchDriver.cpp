// qxpatchdriver: one patch run of an installed package in real time, as the start
// screen drives it (update check, then the download when one is due), for the
// crash-resume harness. Exit 0 when the content is up to date, 2 when the run ended
// with a failure message, 3 on bad arguments or a run that did not finish.
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

using QXGame::Patch::PatchMsg;

int main(int argc, char** argv) {
    CLI::App app{"one patch run of an installed package"};
    std::string package, data, base, key, version = "1.0.0";
    double seconds = 300;
    app.add_option("--package", package, "installed package folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--data", data, "persistent data folder")->required();
    app.add_option("--base", base, "content server base address (http://127.0.0.1:PORT)")->required();
    app.add_option("--key", key, "Ed25519 public key of the manifest, hex")->required();
    app.add_option("--app-version", version, "application version of the package");
    app.add_option("--seconds", seconds, "give up after this long");
    CLI11_PARSE(app, argc, argv);

    // Set before the player is created, so the engine's own start-up is already held to the Error
    // level.
    Engine::Debug::SetMinimumConsoleLevel(Engine::LogType::Error);
    Engine::PlayerOptions options;
    options.packagePath = package;
    options.persistentDataPath = data;
    options.manualClock = false;
    Engine::Player player(options);
    // Version, server address and manifest key are all in place before the patcher's PreInit and
    // the first coroutine, so no step of the run starts from default values.
    Engine::Application::InternalState().version = version;
    auto& setting = QXGame::Config::PatchSetting::Instance();
    setting.ResCDNBaseURL = base;
    setting.ManifestPublicKey = key;
    QXGame::Resource::ResourceManager::Instance().PreInit();
    auto& patcher = QXGame::Patch::Patcher::Instance();
    patcher.PreInit();

    auto host = Engine::GameObject::Create("PatchDriver")->AddComponent<Engine::ScriptComponent>();
    // None is neither PatchUpdate nor UpToDate: a check that ends without reporting a message
    // leaves the loop below and gives exit code 2.
    PatchMsg last = PatchMsg::None;
    bool downloading = false;
    // Both coroutines report through this one callback, so last holds the newest message of
    // whichever ran last. Each line is flushed at once, so what was printed stays readable if the
    // process is killed right after it.
    auto record = [&](PatchMsg m) {
        last = m;
        std::printf("msg %s\n", QXGame::Patch::PatchMsgName(m).c_str());
        std::fflush(stdout);
    };
    auto run = host->StartCoroutine(patcher.StartPatch(record, false));
    std::shared_ptr<Engine::Coroutine> download;
    // A duration of double keeps fractions, so --seconds 0.5 gives half a second rather than none.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        player.RunFrame();
        if (!downloading && run->IsDone()) {
            // Only PatchUpdate leads on to a download. With another message the check's own result
            // is final and decides the exit code.
            if (last != PatchMsg::PatchUpdate) break;
            downloading = true;
            std::printf("download %d bundles, %lld bytes\n", patcher.UpdateCount(), static_cast<long long>(patcher.UpdateSize()));
            std::fflush(stdout);
            download = host->StartCoroutine(patcher.DownloadAssetBundles(host, record));
        }
        if (downloading && download->IsDone()) break;
    }
    // Asks the coroutine of the current phase, not the clock: a download that finishes in the last
    // frame before the deadline still counts as finished.
    bool finished = downloading ? download->IsDone() : run->IsDone();
    if (!finished) {
        std::printf("stuck: the run did not finish in %.0f s\n", seconds);
        return 3;
    }
    return last == PatchMsg::UpToDate ? 0 : 2;
}
