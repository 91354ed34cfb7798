/*
 * Drives the boot of the game. Awake sets up the screen and the UI root; Start waits for the user
 * agreement where one is needed, and BeforeStartGame then prepares the SDK, the random seed and
 * the device rating before opening the start screen. StartGame is the second stage, entered when
 * the resources are ready: it loads the code modules and creates the game manager, or asks for a
 * restart if the code has changed. Update serves the quit and reload flags, and a reload tears
 * everything down and loads scene 0.
 */
#include "framework/launcher/GameLauncher.h"

#include "engine/code/CodeModule.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/runtime/GC.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/GameConfig.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/CodeBundleCheck.h"
#include "framework/launcher/LocalizationUtil.h"
#include "framework/launcher/UIStart.h"
#include "framework/launcher/UIUserAgreement.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sdk/SDKManager.h"
#include "framework/ui/UIDialogPackage.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace QXGame {

QX_REGISTER_TYPE(GameLauncher, Engine::ScriptComponent)

using Engine::RuntimePlatform;
using Config::DeviceLevel;

// Null while there is no launcher or the launcher has no configuration yet, so callers have to
// check.
Config::GlobalConfig* GameLauncher::Env() {
    GameLauncher* launcher = Instance();
    return launcher ? launcher->globalConfig.Get() : nullptr;
}

void GameLauncher::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("globalConfig", globalConfig);
    v.Field("uiRootPrefab", uiRootPrefab);
    v.Field("gameManagerPrefab", gameManagerPrefab);
    v.Field("quitGameFlag", quitGameFlag);
    v.Field("reloadGameFlag", reloadGameFlag);
    v.Field("screenAdaptation", screenAdaptation);
}

void GameLauncher::Awake() {
    MonoSingleton::Awake();
    Engine::Application::SetRunInBackground(true);
    InitAdaptation();
    InitUIRoot();
    // A launcher made by code gets its configuration after this: SetGlobalConfig applies it.
    if (globalConfig) Engine::Application::SetTargetFrameRate(globalConfig->FPS);
    // Keeps the launcher across scene loads, which is why DestroyGame has to find it outside the
    // active scene's roots.
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(&GetGameObject()));
    Resource::ResourceManager::Instance().PreInit();
}

void GameLauncher::InitAdaptation() {
    if (Common::FrameworkUtils::IsEnforceAdaptDevice()) {
        screenAdaptation = Config::GameConfig::DefaultIphoneAdaptH;
        return;
    }
    const int height = Engine::Screen::Height();
    const float top = Engine::Screen::SafeArea().yMax();
    // The strip above the safe area, scaled to a screen 2000 units high. With a height of 2400 and
    // a safe area ending at 2280, it is 120 / 2400 * 2000 = 100. A height of zero gives 0 instead
    // of a division by zero.
    screenAdaptation = height > 0 ? (static_cast<float>(height) - top) / static_cast<float>(height) * 2000.0f : 0.0f;
}

void GameLauncher::InitUIRoot() {
    auto prefab = Engine::BuiltinResources::Load<Engine::GameObject>(uiRootPrefab);
    if (!prefab) {
        // A missing template is logged and the boot goes on without a UI root.
        Engine::Debug::LogError("UI root template not found: " + uiRootPrefab);
        return;
    }
    prefab->SetName(uiRootPrefab);
    Engine::Instantiate(prefab);
}

void GameLauncher::SetGlobalConfig(Engine::Ref<Config::GlobalConfig> config) {
    globalConfig = std::move(config);
    if (globalConfig) Engine::Application::SetTargetFrameRate(globalConfig->FPS);
}

void GameLauncher::Start() {
    if (!globalConfig) Engine::Debug::LogError("GameLauncher has no GlobalConfig; the frame rate stays as it is");
    // WebGL goes straight on; elsewhere the agreement screen appears unless CheckUserAgreement
    // reports true.
    if (Engine::Application::Platform() == RuntimePlatform::WebGLPlayer || Common::FrameworkUtils::CheckUserAgreement())
        BeforeStartGame();
    else
        ShowAgreementUI([this] { BeforeStartGame(); });
}

void GameLauncher::ShowAgreementUI(std::function<void()> callback) {
    auto screen = Common::FrameworkUtils::CreateUIByResName("UIUserAgreement");
    auto agreement = screen ? screen->GetComponent<UIUserAgreement>() : nullptr;
    // The callback is not run here, so the boot stops instead of going on without the agreement.
    if (!agreement) {
        Engine::Debug::LogError("UIUserAgreement template not found; the agreement cannot be asked");
        return;
    }
    agreement->Show(std::move(callback));
}

void GameLauncher::BeforeStartGame() {
    SDKManager::BeforeStartGame();
    // For an integer timestamp wider than 32 bits, the cast through uint32_t keeps the low 32
    // bits: 4294967301 becomes 5.
    Engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(Common::FrameworkUtils::GetTimeStamp())));
    InitDeviceLevel();
    StartCoroutine(StartCoInit());
}

void GameLauncher::InitDeviceLevel() {
    const RuntimePlatform platform = Engine::Application::Platform();
    const auto& facts = Engine::Device::Facts();
    m_DeviceLevel = RateDevice(platform, facts);
    // On editors and desktop players the rating is fixed, so the log of measured facts is skipped.
    switch (platform) {
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer: return;
        default: break;
    }
    Engine::Debug::Log(fmt::format("设备等级计算 {}  processorCount: {}, ", Config::DeviceLevelName(m_DeviceLevel), facts.processorCount) +
                       fmt::format("processorFrequency: {}, systemMemorySize: {}, ", facts.processorFrequency, facts.systemMemorySize) +
                       fmt::format("graphicsMemorySize: {}", facts.graphicsMemorySize));
}

// Uses nothing but its arguments. Editors and desktop players rate High; on other platforms one
// weak fact is enough for Low, while High needs all three strong. 8 cores, 2800 MHz and 8000 MB
// give Medium, as 2800 is under 2900; with 3000 MHz but 4000 MB the result is Low. A fact reported
// as 0 also gives Low.
DeviceLevel GameLauncher::RateDevice(RuntimePlatform platform, const Engine::DeviceFacts& facts) {
    switch (platform) {
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer: return DeviceLevel::High;
        default: break;
    }
    const int cores = facts.processorCount;
    const int mhz = facts.processorFrequency;
    const int mb = facts.systemMemorySize;
    if (cores < 5 || mhz <= 2400 || mb <= 4000) return DeviceLevel::Low;
    if (cores >= 8 && mhz >= 2900 && mb >= 6000) return DeviceLevel::High;
    return DeviceLevel::Medium;
}

Engine::Routine GameLauncher::StartCoInit() {
    // Runs without suspending; the co_return is what makes this function a coroutine.
    ShowUIStart();
    co_return;
}

Engine::Ref<UIStart> GameLauncher::ShowUIStart() {
    auto screen = Common::FrameworkUtils::CreateUIByResName("UIStart");
    if (!screen) {
        Engine::Debug::LogError("UIStart template not found");
        return nullptr;
    }
    return screen->GetComponent<UIStart>();
}

void GameLauncher::StartGame() {
    Engine::Debug::Log("资源下载完毕，进入游戏。");
    // The game manager is created from the completion callback, so it comes after the module loads
    // have finished.
    if (!Patch::Patcher::Instance().hasAssemblyChanged) {
        StartCoroutine(LoadHotfixDll([this] { InitGameManager(); }));
        return;
    }
    // The callback ignores the answer it receives and quits in either case.
    UIDialogPackage::Instance()->Show(
        "需要重新启动游戏", [this](bool) { QuitGame(); }, true, LocalizationUtil::GetLocalText("确定"), false, "", "");
}

// Requests the listed modules together, waits frame by frame until each request has completed,
// then runs the callback. If the patcher already has the modules marked as loaded, the callback
// runs at once. An empty list skips the wait.
Engine::Routine GameLauncher::LoadHotfixDll(std::function<void()> callback) {
    auto& patcher = Patch::Patcher::Instance();
    if (patcher.hasAssemblyHotfixLoaded) {
        if (callback) callback();
        co_return;
    }
    const HotfixDllConfig& config = HotfixDllConfig::Instance();
    // Shared with the completions, which may outlive this routine's frame.
    auto pending = std::make_shared<int>(static_cast<int>(config.hotfixDllList.size()));
    for (const std::string& name : config.hotfixDllList) {
        Engine::Debug::Log("LoadHotfixDll，DLL Name: " + name);
        // A directory "Code" and a name "Game" give "Code/Game.bytes". The completion copies name
        // and path, because it may run after this loop step has ended.
        const std::string path = config.hotfixDllDirPath + "/" + name + ".bytes";
        Resource::ResourceManager::Instance().LoadTextAssetAsync(
            path,
            [pending, name, path](const auto& asset) {
                // Counted down before the checks, so a failed load or a refused module also counts
                // as completed. Otherwise the wait below would never end.
                --*pending;
                if (!asset) {
                    Engine::Debug::LogError("热更新DLL加载失败 resPath：" + path);
                    return;
                }
                // What runs is taken from the bundle bytes that were just hashed, never
                // from a file that may have changed since it was checked.
                std::string why;
                auto code = Patch::CodeBundleCheck::ReadCodeModule(path, why);
                if (!code) {
                    Engine::Debug::LogError("热更新DLL校验失败，不加载 resPath：" + path + "，" + why);
                    return;
                }
                Engine::CodeModule::Load(name, *code);
            },
            false);
    }
    while (*pending > 0) co_yield nullptr;
    patcher.hasAssemblyHotfixLoaded = true;
    if (callback) callback();
}

void GameLauncher::InitGameManager() {
    const std::string path = gameManagerPrefab;
    // The completion captures a copy of the path and not the launcher, so it does not depend on
    // the launcher still being there.
    Resource::ResourceManager::Instance().LoadPrefabAsync(path, [path](const auto& prefab) {
        if (!prefab) {
            // Nothing to run the game: end the application with a failure.
            Engine::Debug::LogError("GameManager template failed to load: " + path);
            Engine::Application::Quit(1);
            return;
        }
        auto manager = Engine::Instantiate(prefab);
        if (manager) manager->SetName("GameManager");
    });
}

void GameLauncher::QuitGame() { Engine::Application::Quit(); }

// Polling lets other code ask for a quit or reload by setting a flag, with the work done from the
// frame update. Quit goes first; if both flags are set, the reload is left for a later update. The
// flag is cleared before the call, since a reload destroys the launcher itself.
void GameLauncher::Update() {
    if (quitGameFlag) {
        quitGameFlag = false;
        QuitGame();
    } else if (reloadGameFlag) {
        reloadGameFlag = false;
        ReloadGameFinal();
    }
}

void GameLauncher::ReloadGameFinal() {
    DestroyGame();
    // The launcher may already be destroyed at this point, so no member may be used after
    // DestroyGame.
    Engine::SceneManager::LoadScene(0);
}

void GameLauncher::DestroyGame() {
    using Engine::GameObject;
    if (Engine::Scene* scene = Engine::SceneManager::GetActiveScene()) {
        std::vector<Engine::Ref<GameObject>> roots;
        // The roots are copied first, because destroying objects changes the collection being
        // walked.
        for (GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
        for (auto& root : roots)
            if (root) Engine::Object::DestroyImmediate(root);
    }
    // What is left: objects kept across scene loads, the launcher's own among them.
    std::vector<Engine::Ref<GameObject>> rest;
    for (auto& object : Engine::Object::AllLiveObjects()) {
        auto* go = dynamic_cast<GameObject*>(object.get());
        // Templates and inactive objects are passed over. Matches are gathered before any is
        // destroyed, and the check in the next loop skips references that have become empty since.
        if (go && !go->IsTemplate() && go->ActiveInHierarchy()) rest.emplace_back(go);
    }
    for (auto& go : rest)
        if (go) Engine::Object::DestroyImmediate(go);
    Engine::GC::Collect();
    // Comes last, after the objects that may use loaded resources have been destroyed and
    // collected.
    Resource::ResourceManager::Instance().ClearAllResource();
}

// Asks for each of the two Android storage permissions that has not been granted yet.
void GameLauncher::RequestAccess() {
    for (const char* permission : {"android.permission.READ_EXTERNAL_STORAGE", "android.permission.WRITE_EXTERNAL_STORAGE"})
        if (!Engine::Device::HasUserAuthorizedPermission(permission)) Engine::Device::RequestUserPermission(permission);
}

void GameLauncher::OnDestroy() {
    // A reload also gets here, as DestroyGame destroys the launcher's object, so the patcher is
    // torn down along with it.
    Patch::Patcher::Instance().Destroy();
    MonoSingleton::OnDestroy();
}

}  // namespace QXGame
