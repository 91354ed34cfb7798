/*
 * Checks the game's packaged settings, the choice of a record for the current channel, the
 * constants in GameConfig and the repair flag kept in SettingsStore. A settings object is loaded
 * on the first call to Instance() and then kept, so tests write their JSON documents into the
 * fixture's package before that call. A field that a document leaves out keeps its default, and a
 * document that is absent leaves the whole object at its defaults. PatchSetting's addresses are
 * tested by changing the loaded object in memory, without a document.
 */
#include "engine/core/JsonFields.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/BuiltinResources.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/BuildVersion.h"
#include "framework/config/GameConfig.h"
#include "framework/config/GlobalConfig.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/config/SplashImageSetting.h"
#include "support/PlayerFixture.h"

#include <filesystem>

namespace {

using QXGame::ApplicationVersion;
using QXGame::Config::GlobalConfig;
using QXGame::Config::PatchSetting;
using QXGame::Config::ReYunChannelConfig;

class PackagedSettingsTest : public QXTest::PlayerFixture {
protected:
    // The name may contain folders: "BinaryDatas/Setting/PatchSetting" ends up as a file two
    // folders below Resources.
    void WriteResource(const std::string& name, const nlohmann::json& doc) { package.Write("Resources/" + name + ".json", doc.dump()); }
    // Only writes the document. The channel changes when ApplicationVersion is next loaded, so
    // call this before the first Instance() or after destroying the loaded object.
    void SetChannel(const std::string& channel) {
        WriteResource("ApplicationVersion", {{"type", "ApplicationVersion"}, {"fields", {{"m_ChannelID", channel}}}});
    }
};

TEST_F(PackagedSettingsTest, MissingAssetsGiveFreshDefaults) {
    auto& version = ApplicationVersion::Instance();
    EXPECT_EQ(version.ChannelID(), "Official");
    EXPECT_EQ(version.PatchVersion(), "0");
    EXPECT_EQ(version.ResourceDatabase(), "debug");
    // A second request must return the same object, not load another.
    EXPECT_EQ(&ApplicationVersion::Instance(), &version);

    EXPECT_EQ(QXGame::BuildVersion::Instance().Version(), "0.0.1");
    EXPECT_EQ(QXGame::BuildVersion::Instance().VersionCode(), 1);
    auto& build = QXGame::Config::BuildSetting::Instance();
    EXPECT_EQ(build.ScanFolders, std::vector<std::string>{"Assets/LocalResources"});
    EXPECT_EQ(build.LuaBundleName + build.abExtName, "script_lua.bundle");
    EXPECT_EQ(build.ShaderBundleName, "shaders");
    EXPECT_TRUE(QXGame::HotfixDllConfig::Instance().hotfixDllList.empty());
    // The path is made from the name alone: the list is empty and "Game" still gets one.
    EXPECT_EQ(QXGame::HotfixDllConfig::Instance().DllAssetPath("Game"), "Assets/GameResources/HotfixDll/Game.bytes");
    EXPECT_TRUE(QXGame::SplashImageSetting::Instance().Settings().empty());
    EXPECT_TRUE(PatchSetting::Instance().ABWithHash);
    // An absent asset is a normal case, so falling back to defaults must not log anything.
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(PackagedSettingsTest, PackagedAssetsOverrideDefaultsUnderTheirResourceNames) {
    WriteResource("ApplicationVersion",
                  {{"type", "ApplicationVersion"}, {"fields", {{"m_PatchVersion", "12"}, {"m_resourceDatabase", "release"}}}});
    WriteResource("BinaryDatas/Setting/PatchSetting",
                  {{"type", "PatchSetting"}, {"fields", {{"ResCDNBaseURL", "http://127.0.0.1:8080"}, {"ABWithHash", false}}}});
    // A braced list becomes a JSON object only if every element is a pair that starts with a
    // string, so {"Core", "Game"} becomes an array of two strings.
    WriteResource("HotfixDllConfig", {{"type", "HotfixDllConfig"}, {"fields", {{"hotfixDllList", {"Core", "Game"}}}}});
    // The second record is empty on purpose, to show that defaults are filled in for each record
    // and not only for the whole document.
    WriteResource("SplashImageSetting", {{"type", "SplashImageSetting"}, {"fields", {{"settings", {{{"duration", 3.5}}, nlohmann::json::object()}}}}});

    auto& version = ApplicationVersion::Instance();
    EXPECT_EQ(version.PatchVersion(), "12");
    EXPECT_EQ(version.ResourceDatabase(), "release");
    EXPECT_EQ(version.ChannelID(), "Official");  // not in the asset: the default stays
    EXPECT_FALSE(PatchSetting::Instance().ABWithHash);
    EXPECT_EQ(PatchSetting::Instance().PListURL(), "http://127.0.0.1:8080/Ravenhold/pl/patch.plist");
    // The outer parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(QXGame::HotfixDllConfig::Instance().hotfixDllList, (std::vector<std::string>{"Core", "Game"}));
    ASSERT_EQ(QXGame::SplashImageSetting::Instance().Settings().size(), 2u);
    EXPECT_FLOAT_EQ(QXGame::SplashImageSetting::Instance().Settings()[0].duration, 3.5f);
    // Nothing in the document sets this, so 2.0 is the record's own default.
    EXPECT_FLOAT_EQ(QXGame::SplashImageSetting::Instance().Settings()[1].duration, 2.0f);
}

TEST_F(PackagedSettingsTest, DestroyedInstanceIsLoadedAgain) {
    auto* first = &ApplicationVersion::Instance();
    // Marks the object in memory only. If the next request returned this same object, it would
    // answer "Changed" instead of the default.
    first->m_ChannelID = "Changed";
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(first));
    EXPECT_EQ(ApplicationVersion::Instance().ChannelID(), "Official");
}

TEST_F(PackagedSettingsTest, PatchEndpointAddressesJoinWithSingleSlashes) {
    auto& s = PatchSetting::Instance();
    // The base addresses are given without a slash at the end; the methods under test add the
    // separators.
    s.ResCDNBaseURL = "https://cdn";
    s.MinGameCDNBaseURL = "https://mini";
    s.CurrDatabase = "test";
    EXPECT_EQ(s.PListURL(), "https://cdn/Ravenhold/pl/patch.plist");
    EXPECT_EQ(s.HotfixURL(), "https://cdn/Ravenhold/pl/hotfix_patch");
    EXPECT_EQ(s.SpecialRepairURL(), "https://cdn/Ravenhold/pl/SpecialRepair.json");
    EXPECT_EQ(s.MaintenanceURL(), "https://cdn/Ravenhold/pl/MaintenanceInfo.json");
    EXPECT_EQ(s.WhiteListURL(), "https://cdn/Ravenhold/pl/WhiteList.json");
    // The long form takes database, platform and path, in that order, and ignores CurrDatabase.
    EXPECT_EQ(s.RemoteResUrl("release", "IOS", "a/b"), "https://cdn/Ravenhold/release/IOS/a/b");
    // The short form fills in CurrDatabase and Target(), here "test" and "Android".
    EXPECT_EQ(s.RemoteResUrl("a/b"), "https://cdn/Ravenhold/test/Android/a/b");
    // Storage paths start at the project folder and carry no base address.
    EXPECT_EQ(s.GetResOssPath("check", "Android", "x"), "Ravenhold/check/Android/x");
    EXPECT_EQ(s.UploadOssPath("x"), "Ravenhold/test/Android/x");
    // Uses MinGameCDNBaseURL, where the addresses above use ResCDNBaseURL.
    EXPECT_EQ(s.MiniGameCDN(), "https://mini/Ravenhold/test/Android");
    EXPECT_EQ(s.Target(), "Android");
    // Compared as paths, element by element, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(s.PatchFullPath()), std::filesystem::path(Engine::Application::PersistentDataPath()) / "DynamicContent");
}

// Fills a new config directly from fields, bypassing the package, so a test can make as many
// different configs as it needs. Fields that are not given keep their defaults.
Engine::Ref<GlobalConfig> GlobalConfigWith(const nlohmann::json& fields) {
    auto config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
    Engine::ReadFields(*config, fields);
    return config;
}

// One channel choice and its result. Since an empty expectedKey means that no record is found, a
// record in the table must not use an empty key.
struct ChannelCase {
    // The order matters, because the selection depends on which record comes first.
    std::vector<std::pair<std::string, std::string>> records;  // channel id, app key
    std::string channel;
    std::string expectedKey;  // empty: no record
};

TEST_F(PackagedSettingsTest, ChannelSelectionTakesFirstMatchElseLastCommonBeforeIt) {
    // In the first row "Official" matches the second record, so the later c2 is not used. In the
    // second row "Other" matches nothing, so the last Common record, c2, is taken. In the third
    // row "Common" is itself the channel, so the first match, c1, wins over the last one. The row
    // with "common" in small letters finds nothing, because ids are compared with their case.
    const std::vector<ChannelCase> cases{
        {{{"Common", "c1"}, {"Official", "o"}, {"Common", "c2"}}, "Official", "o"},
        {{{"Common", "c1"}, {"Official", "o"}, {"Common", "c2"}}, "Other", "c2"},
        {{{"Common", "c1"}, {"Common", "c2"}}, "Common", "c1"},
        {{{"Official", "o1"}, {"Official", "o2"}}, "Official", "o1"},
        {{{"Official", "o"}}, "Other", ""},
        {{{"common", "lower"}}, "Other", ""},
        {{}, "Official", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("channel " + c.channel);
        SetChannel(c.channel);
        // Starts as an array and not as null, so the case without records still passes a list.
        nlohmann::json list = nlohmann::json::array();
        nlohmann::json ads = nlohmann::json::array();
        nlohmann::json privacy = nlohmann::json::array();
        // The same records fill three lists, so one expected key serves all three lookups. The id
        // field is ChannelID in the first list and ChannelName in the other two.
        for (auto& [id, key] : c.records) {
            list.push_back({{"ChannelID", id}, {"ReYunAppKey", key}});
            ads.push_back({{"ChannelName", id}, {"ToponAppKey", key}});
            privacy.push_back({{"ChannelName", id}, {"PrivacyUrl", key}});
        }
        auto config = GlobalConfigWith({{"ReYunConfigList", list}, {"ADConfigList", ads}, {"PrivacyUrlList", privacy}});
        const ReYunChannelConfig* reyun = config->GetReYunCfg();
        const auto* ad = config->GetADCfg();
        const auto* url = config->GetPrivacyUrlCfg();
        if (c.expectedKey.empty()) {
            // No match gives a null pointer and no default record, so callers must test the result
            // before using it.
            EXPECT_EQ(reyun, nullptr);
            EXPECT_EQ(ad, nullptr);
            EXPECT_EQ(url, nullptr);
        } else {
            // These assertions stop the test on null, before the pointers are used below.
            ASSERT_NE(reyun, nullptr);
            ASSERT_NE(ad, nullptr);
            ASSERT_NE(url, nullptr);
            EXPECT_EQ(reyun->ReYunAppKey, c.expectedKey);
            EXPECT_EQ(ad->ToponAppKey, c.expectedKey);
            EXPECT_EQ(url->PrivacyUrl, c.expectedKey);
        }
        // Both steps are needed before the next case. The loaded object would otherwise go on
        // answering with this channel, and a cached document could hide the one SetChannel writes
        // next.
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(&ApplicationVersion::Instance()));
        Engine::BuiltinResources::ClearCache();
    }
}

TEST_F(PackagedSettingsTest, GlobalConfigDefaultsAndRecordDefaults) {
    // A list with one empty record, so every value read from that record below is a default.
    auto config = GlobalConfigWith({{"ReYunConfigList", {nlohmann::json::object()}}});
    EXPECT_EQ(config->PrintFlag, 5);
    EXPECT_FALSE(config->DebugPackage);
    EXPECT_EQ(config->FPS, 60);
    EXPECT_FALSE(config->StandboxPay);
    ASSERT_EQ(config->ReYunConfigList.size(), 1u);
    EXPECT_EQ(config->ReYunConfigList[0].ChannelID, "Common");
    EXPECT_TRUE(config->ReYunConfigList[0].ReYunLog);
    // a lone default record serves every channel
    ASSERT_NE(config->GetReYunCfg(), nullptr);
}

TEST(GameConfigTest, EveryNameAndListAsItIsStoredAndServed) {
    using QXGame::Config::GameConfig;
    // One constant with its expected text. The value is a reference to the constant itself, and
    // the name is used only to say which row failed.
    struct Row {
        const char* name;
        const std::string& value;
        const char* expected;
    };
    const Row rows[] = {
        {"StartIconPrefab", GameConfig::StartIconPrefab, "GameLogo"},
        {"StartErrorPrefab", GameConfig::StartErrorPrefab, "GameError"},
        {"UIStartPrefab", GameConfig::UIStartPrefab, "UIStart"},
        {"VideoManifestName", GameConfig::VideoManifestName, "videoManifest.json"},
        {"IgnoreHotfixKey", GameConfig::IgnoreHotfixKey, "IgnoreHotfix"},
        {"ProtoFile", GameConfig::ProtoFile, "Assets/GameResources/BinaryDatas/Proto/pbmessage.bytes"},
        {"LuaConfigPath", GameConfig::LuaConfigPath, "/GameResources/Lua/Config/ExcelExported"},
        {"LuaConfigRequireFile", GameConfig::LuaConfigRequireFile, "RequireAllExcelConfig"},
        {"BuildFolder", GameConfig::BuildFolder, "BuildCache"},
        {"AssetBundleFolder", GameConfig::AssetBundleFolder, "AssetBundles"},
        {"ABEncryptedFolder", GameConfig::ABEncryptedFolder, "AssetBundles_encrypted"},
        {"ABChangedFolder", GameConfig::ABChangedFolder, "AssetBundles_Changed"},
        {"ABChangedEncryptedFolder", GameConfig::ABChangedEncryptedFolder, "AssetBundles_Changed_encrypted"},
        {"LuaBundleName", GameConfig::LuaBundleName, "script_lua"},
        {"ShaderBundleName", GameConfig::ShaderBundleName, "shaders"},
        {"AssetMapName", GameConfig::AssetMapName, "asset_map.bytes"},
        {"LuaFileMapName", GameConfig::LuaFileMapName, "lua_map.bytes"},
        {"SpriteAtlasMapName", GameConfig::SpriteAtlasMapName, "atlas_map.bytes"},
        {"AssetMapBundleName", GameConfig::AssetMapBundleName, "asset_map"},
        {"BuildPackageName", GameConfig::BuildPackageName, "Build/Ravenhold"},
        {"PlistPath", GameConfig::PlistPath, "plist/patch.plist"},
        {"MaintainPath", GameConfig::MaintainPath, "maintain/MaintenanceInfo.json"},
        {"GreyMaterialPath", GameConfig::GreyMaterialPath, "Assets/GameResources/Material/UiGrey.mat"},
        {"PrefKey_Account", GameConfig::PrefKey_Account, "Account"},
        {"PrefKey_ServerType", GameConfig::PrefKey_ServerType, "ServerType"},
        {"PrefKey_ResDatabase", GameConfig::PrefKey_ResDatabase, "ResourceDatabase"},
        {"PrefKey_DirectLogin", GameConfig::PrefKey_DirectLogin, "DirectLogin"},
        {"repairResource", GameConfig::repairResource, "repairResource"},
    };
    // EXPECT and not ASSERT, so one run reports every row that differs.
    for (const Row& r : rows) EXPECT_EQ(r.value, r.expected) << r.name;
    using List = std::vector<std::string>;
    // Vectors are equal only with the same entries in the same order, so moving an entry fails
    // this test too.
    EXPECT_EQ(GameConfig::DefaultAdaptDevice, (List{"iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8", "iPhone12,1", "iPhone12,3",
                                                    "iPhone12,5", "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4"}));
    EXPECT_EQ(GameConfig::LuaScriptPaths, List{"Assets/GameResources/Lua"});
    EXPECT_EQ(GameConfig::PreloadObjects, (List{"Assets/GameResources/Prefab/UI/UIWaiting.prefab", "Assets/GameResources/Prefab/UI/UIDialog.prefab",
                                                "Assets/GameResources/Prefab/UI/Loading/UILoadingMain.prefab",
                                                "Assets/GameResources/Prefab/UI/UILogin.prefab", "Assets/GameResources/Prefab/UI/UIPage.prefab",
                                                "Assets/GameResources/Prefab/UI/UIHome/UIHomePanel.prefab",
                                                "Assets/GameResources/Prefab/UI/UICamp/UICampPanel.prefab",
                                                "Assets/GameResources/Prefab/UI/UITower/UITowerPanel.prefab",
                                                "Assets/GameResources/Prefab/UI/UIRole/UIRolePanel.prefab",
                                                "Assets/GameResources/Prefab/Manager/GameManager.prefab",
                                                "Assets/GameResources/Prefab/UI/Loading/UILoadingGame.prefab"}));
    EXPECT_EQ(GameConfig::PreloadSoundBanks, (List{"Music_Battle", "Music_Resident", "Music_Short", "Music_Short_UI", "Music_UI", "Sound", "Sound_UI"}));
    EXPECT_EQ(GameConfig::ServerNameArr, (List{"dev_1", "dev_2", "dev_3", "dev_zul", "bt", "official", "minigame", "kelvo"}));
    // EXPECT_FLOAT_EQ allows four units in the last place, a margin that scales with the value, so
    // the check stays strict even for a number this small.
    EXPECT_FLOAT_EQ(GameConfig::TOLERANCE, 0.00001f);
    EXPECT_EQ(GameConfig::DesignerResolutionWidth, 1000);
    EXPECT_EQ(GameConfig::DesignerResolutionHeight, 2000);
    EXPECT_FLOAT_EQ(GameConfig::DefaultIphoneAdaptH, 60.0f);
    EXPECT_TRUE(GameConfig::IsLoadFromBundle);
    EXPECT_TRUE(GameConfig::EnablePatch);
    EXPECT_EQ(GameConfig::ResDownloadThread, 20);
    EXPECT_TRUE(GameConfig::getABConfig());
}

TEST(GameConfigTest, FileNamesLayersAndLists) {
    using QXGame::Config::GameConfig;
    EXPECT_EQ(GameConfig::ABManifestName(), "AssetBundles");
    EXPECT_EQ(GameConfig::MasterManifestName(), "MasterManifest");
    EXPECT_EQ(GameConfig::MD5FileName(), "AssetBundleMD5");
    EXPECT_EQ(GameConfig::UILayer, 5);
    EXPECT_EQ(GameConfig::DefaultLayer, 0);
    // Checked by name and not by number, so the layer may move to another index as long as it is
    // still called "UIHide".
    EXPECT_EQ(Engine::LayerMask::LayerToName(GameConfig::UIHideLayer), "UIHide");
    EXPECT_EQ(GameConfig::DefaultAdaptDevice.size(), 11u);
    EXPECT_EQ(GameConfig::DefaultAdaptDevice.back(), "iPhone13,4");
    EXPECT_EQ(GameConfig::PreloadObjects.size(), 11u);
    EXPECT_EQ(GameConfig::PreloadSoundBanks.size(), 7u);
    EXPECT_EQ(GameConfig::ServerNameArr.size(), 8u);
    // Only the sign is fixed here, so another positive length would pass as well.
    EXPECT_GT(GameConfig::ABEncryptLength, 0);
}

}  // namespace

namespace {

class RepairRequestTest : public QXTest::PlayerFixture {};

TEST_F(RepairRequestTest, FreshStoreReadsFalseAndStoresZeroWithoutSaving) {
    using QXGame::Config::GameConfig;
    // The checks below mean something only if the key has never been stored, so the test stops
    // here if it has.
    ASSERT_FALSE(Engine::SettingsStore::HasKey("repairResource"));
    // Reading has a side effect: with no key stored, the call answers false and also writes 0
    // under the key.
    EXPECT_FALSE(GameConfig::NeedRepairResource());
    EXPECT_TRUE(Engine::SettingsStore::HasKey("repairResource"));
    // The fallback of -1 tells a stored 0 apart from an absent key.
    EXPECT_EQ(Engine::SettingsStore::GetInt("repairResource", -1), 0);

    GameConfig::SetNeedRepairResource(true);
    EXPECT_TRUE(GameConfig::NeedRepairResource());
    EXPECT_EQ(Engine::SettingsStore::GetInt("repairResource"), 1);
    // The flag has to survive a restart, so that a repair asked for in one run is still seen in
    // the next.
    RestartPlayer();
    EXPECT_TRUE(GameConfig::NeedRepairResource());
    GameConfig::SetNeedRepairResource(false);
    EXPECT_FALSE(GameConfig::NeedRepairResource());
    Engine::SettingsStore::SetInt("repairResource", 5);
    // A stored 5 counts as true as well, so the read is not a comparison with 1.
    EXPECT_TRUE(GameConfig::NeedRepairResource());
}

}  // namespace
