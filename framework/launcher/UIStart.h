#pragma once
// The start screen: shows the version line, runs the patch while telling the player
// what happens, asks before a download over the mobile network, offers the repair
// button, loads the initial resources and hands over to the launcher.
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/patch/PatchMsg.h"
#include "framework/patch/Patcher.h"
#include "framework/ui/ProgressBar.h"

#include <cstdint>
#include <string>

namespace QXGame {

class UIStart : public Engine::ScriptComponent {
    QX_OBJECT("UIStart")
public:
    void StartUpdateResource();
    void OnRecvMsg(Patch::PatchMsg msg);
    void PlayStartAudio();
    void OnClickRepair();

    // The texts the screen writes, exposed for whoever renders the screen elsewhere.
    // "正在下载游戏资源，3/12M 已下载" for 3 of 12 megabytes (rounded up).
    static std::string DownloadLine(int64_t downloadedSize, int64_t updateSize);
    // The mobile-network question for an update of that many bytes.
    static std::string MobileNetworkMessage(int64_t updateSize);
    // A 32-bit float in the shortest form that reads back the same ("12.5", "1E-06").
    static std::string FormatFloat(float value);

    void Fields(Engine::FieldVisitor& v) override;

    Engine::Ref<ProgressBar> mainProgress;
    Engine::Ref<Engine::Text> msgText;
    Engine::Ref<Engine::Text> versionInfoText;
    Patch::PatchMsg currPatchState = Patch::PatchMsg::None;
    Patch::PatchMsg patchMsg = Patch::PatchMsg::None;
    bool downloadingPatch = false;
    Patch::Patcher* patcher = nullptr;
    bool loadingInitialRes = false;
    bool enteringGame = false;
    Engine::Ref<Engine::Button> btnRepairResource;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowDebugSetting();
    void ShowVersionInfo();
    void OnAnimEnd();
    void StartDownloadPatch();
    void ChangePatchState();
    Engine::Routine UpdateResourceCo();
    void StartLoadInitialRes();
    void CheckInitialResLoadFinish();
    void StartEnterGame();

    void SetMsg(const std::string& text);
    void ShowBar(float maxProgress);
    void HideBar();
    void ShowDownloadFailure();
    void InitManifestThenLoad();
};

}  // namespace QXGame
