#pragma once
// The boot component of the first scene: prepares the engine and the framework, gates
// the first run behind the user agreement, rates the device, puts up the start screen,
// then loads the hot-update code and the game manager. While the game runs it carries
// out the game's quit and reload requests, one per frame, on the next frame.
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Routine.h"
#include "framework/common/MonoSingleton.h"
#include "framework/config/GlobalConfig.h"
#include "framework/launcher/DeviceLevel.h"

#include <functional>
#include <string>

namespace QXGame {

class UIStart;

class GameLauncher : public Common::MonoSingleton<GameLauncher> {
    QX_OBJECT("GameLauncher")
public:
    static Config::GlobalConfig* Env();
    // Hands the launcher its configuration after its creation (the debug scene makes it
    // from a template) and applies the frame rate from it.
    void SetGlobalConfig(Engine::Ref<Config::GlobalConfig> config);

    Config::DeviceLevel DeviceLevel() const { return m_DeviceLevel; }
    void SetDeviceLevel(Config::DeviceLevel level) { m_DeviceLevel = level; }
    bool NotLowDevice() const { return m_DeviceLevel != Config::DeviceLevel::Low; }

    // The second half of the start-up, once the agreement is settled.
    void BeforeStartGame();
    // The content is ready: load the hot-update code, then the game manager.
    void StartGame();
    void InitGameManager();

    void QuitGame();
    void QuitGameLua() { quitGameFlag = true; }
    void ReloadGameLua() { reloadGameFlag = true; }
    void SetReloadGameFlag() { reloadGameFlag = true; }
    void ReloadGameFinal();
    void DestroyGame();

    // The web-build behaviour is never wanted in this framework.
    static bool GetWebGLPlatform() { return false; }
    // Asks for the storage permissions that are not granted yet.
    void RequestAccess();

    // The rating rule: desktop and editor platforms are High; elsewhere fewer than 5
    // cores, 2400 MHz or less, or 4000 MB or less is Low; 8 cores, 2900 MHz and 6000 MB
    // together are High; the rest Medium.
    static Config::DeviceLevel RateDevice(Engine::RuntimePlatform platform, const Engine::DeviceFacts& facts);

    void Fields(Engine::FieldVisitor& v) override;

    Engine::Ref<Config::GlobalConfig> globalConfig;
    std::string uiRootPrefab = "UIRootController";
    std::string gameManagerPrefab = "Assets/GameResources/Prefab/Manager/GameManager.prefab";
    bool quitGameFlag = false;
    bool reloadGameFlag = false;
    float screenAdaptation = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitAdaptation();
    void InitUIRoot();
    void ShowAgreementUI(std::function<void()> callback);
    void InitDeviceLevel();
    Engine::Routine StartCoInit();
    Engine::Ref<UIStart> ShowUIStart();
    Engine::Routine LoadHotfixDll(std::function<void()> callback);
    void AntiStrip() {}

private:
    Config::DeviceLevel m_DeviceLevel = Config::DeviceLevel::Medium;
};

}  // namespace QXGame
