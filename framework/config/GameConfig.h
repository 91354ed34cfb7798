#pragma once
// Names and fixed lists shared by the launcher, the patcher, the resource manager
// and the build tools: files, folders, bundles, stored keys, preload lists.
// None of them changes at run time, and a hot update cannot replace them.
#include "engine/scene/LayerMask.h"

#include <string>
#include <vector>

namespace QXGame::Config {

class GameConfig {
public:
    GameConfig() = delete;

    static constexpr float TOLERANCE = 0.00001f;
    static inline const std::string StartIconPrefab = "GameLogo";
    static inline const std::string StartErrorPrefab = "GameError";
    static inline const std::string UIStartPrefab = "UIStart";
    static inline const std::string VideoManifestName = "videoManifest.json";
    static inline const std::string IgnoreHotfixKey = "IgnoreHotfix";
    static inline const std::string ProtoFile = "Assets/GameResources/BinaryDatas/Proto/pbmessage.bytes";
    static inline const int UILayer = Engine::LayerMask::NameToLayer("UI");
    static inline const int DefaultLayer = Engine::LayerMask::NameToLayer("Default");
    static inline const int UIHideLayer = Engine::LayerMask::NameToLayer("UIHide");
    static constexpr int DesignerResolutionWidth = 1000;
    static constexpr int DesignerResolutionHeight = 2000;
    static inline const std::string LuaConfigPath = "/GameResources/Lua/Config/ExcelExported";
    static inline const std::string LuaConfigRequireFile = "RequireAllExcelConfig";
    // Devices whose safe area is forced, and the offset used for them.
    static inline const std::vector<std::string> DefaultAdaptDevice{
        "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8", "iPhone12,1", "iPhone12,3",
        "iPhone12,5", "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4"};
    static constexpr float DefaultIphoneAdaptH = 60.0f;
    static constexpr bool IsLoadFromBundle = true;
    static constexpr bool EnablePatch = true;
    static inline const std::string BuildFolder = "BuildCache";
    static inline const std::string AssetBundleFolder = "AssetBundles";
    static inline const std::string ABEncryptedFolder = "AssetBundles_encrypted";
    static inline const std::string ABChangedFolder = "AssetBundles_Changed";
    static inline const std::string ABChangedEncryptedFolder = "AssetBundles_Changed_encrypted";
    // Bytes of scrambled header in front of a packaged ".bundle" file; the content
    // build and the bundle loader must agree on it.
    static constexpr int ABEncryptLength = 32;
    static inline const std::string LuaBundleName = "script_lua";
    static inline const std::string ShaderBundleName = "shaders";
    static inline const std::string AssetMapName = "asset_map.bytes";
    static inline const std::string LuaFileMapName = "lua_map.bytes";
    static inline const std::string SpriteAtlasMapName = "atlas_map.bytes";
    static inline const std::string AssetMapBundleName = "asset_map";
    static inline const std::string BuildPackageName = "Build/Ravenhold";
    static inline const std::string PlistPath = "plist/patch.plist";
    static inline const std::string MaintainPath = "maintain/MaintenanceInfo.json";
    static inline const std::vector<std::string> LuaScriptPaths{"Assets/GameResources/Lua"};
    static inline const std::vector<std::string> PreloadObjects{
        "Assets/GameResources/Prefab/UI/UIWaiting.prefab",
        "Assets/GameResources/Prefab/UI/UIDialog.prefab",
        "Assets/GameResources/Prefab/UI/Loading/UILoadingMain.prefab",
        "Assets/GameResources/Prefab/UI/UILogin.prefab",
        "Assets/GameResources/Prefab/UI/UIPage.prefab",
        "Assets/GameResources/Prefab/UI/UIHome/UIHomePanel.prefab",
        "Assets/GameResources/Prefab/UI/UICamp/UICampPanel.prefab",
        "Assets/GameResources/Prefab/UI/UITower/UITowerPanel.prefab",
        "Assets/GameResources/Prefab/UI/UIRole/UIRolePanel.prefab",
        "Assets/GameResources/Prefab/Manager/GameManager.prefab",
        "Assets/GameResources/Prefab/UI/Loading/UILoadingGame.prefab"};
    static inline const std::vector<std::string> PreloadSoundBanks{
        "Music_Battle", "Music_Resident", "Music_Short", "Music_Short_UI", "Music_UI", "Sound", "Sound_UI"};
    static inline const std::string GreyMaterialPath = "Assets/GameResources/Material/UiGrey.mat";
    static inline const std::vector<std::string> ServerNameArr{
        "dev_1", "dev_2", "dev_3", "dev_zul", "bt", "official", "minigame", "kelvo"};
    static inline const std::string PrefKey_Account = "Account";
    static inline const std::string PrefKey_ServerType = "ServerType";
    static inline const std::string PrefKey_ResDatabase = "ResourceDatabase";
    static inline const std::string PrefKey_DirectLogin = "DirectLogin";
    // Most bundle downloads in flight at once.
    static constexpr int ResDownloadThread = 20;
    // Stored key of the repair request.
    static inline const std::string repairResource = "repairResource";

    static std::string ABManifestName() { return AssetBundleFolder; }
    static std::string MasterManifestName() { return "MasterManifest"; }
    static std::string MD5FileName() { return "AssetBundleMD5"; }

    // The persistent repair request. Reading stores 0 under "repairResource" when the
    // key is missing; neither reading nor writing saves the settings store.
    static bool NeedRepairResource();
    static void SetNeedRepairResource(bool value);

    static bool getABConfig() { return true; }
};

}  // namespace QXGame::Config
