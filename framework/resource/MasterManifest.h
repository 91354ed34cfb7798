#pragma once
// The list of every bundle with its size, MD5 and hash ("MasterManifest"), the three
// maps of the map bundle and the engine's dependency manifest; it answers the lookups
// of the asset-bundle back end.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/AssetMap.h"
#include "framework/resource/BundleTable.h"
#include "framework/resource/LuaFileMap.h"
#include "framework/resource/SpriteAtlasMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace QXGame::Resource {

class ResourceManager;

class MasterManifest {
public:
    explicit MasterManifest(ResourceManager* rm = nullptr) : m_RM(rm) {}

    // Sorts the records by size, largest first, and writes them; failures are logged.
    void Serialize(BinaryWriter& writer);
    // Adds the records of the file; false, with the records read so far kept, on a failure.
    bool Deserialize(BinaryReader& reader);
    void AddAssetBundleLoader(std::shared_ptr<AssetBundleLoader> loader);

    // "AssetBundles" as it is; any other name with the bundle extension added when missing.
    std::shared_ptr<AssetBundleLoader> GetAssetBundleLoader(const std::string& bundleName) const;
    std::string GetABNameWithHash(const std::string& assetBundleName) const;
    std::optional<std::string> GetAssetBundleName(const std::string& assetName) const;
    std::optional<std::string> GetLuaFullPath(const std::string& luaFileName) const;
    std::optional<std::string> GetSpriteAtlasFullPath(const std::string& tag) const;
    // All direct and indirect dependencies as the engine manifest names them.
    std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) const;
    // Marks a bundle the patcher downloaded to be read from the patch folder.
    bool SetReadSource(const std::string& bundleName);

    // The start: reads the engine manifest and the maps out of their two bundles (both
    // at once) and calls initFinish once both are there. The second form also reports,
    // once and with one line in the log, when that can never happen (a loader or a
    // bundle missing, or no manifest or maps in them), so the start can show a failure.
    void Init(std::function<void()> initFinish);
    void Init(std::function<void()> initFinish, std::function<void()> initFailed);

    // The two halves of the start: the engine-manifest bundle and the map bundle, each
    // once it has arrived (null when it could not be loaded: that half then fails and
    // the start never completes). Each calls the completion check.
    void OnABManifestLoaded(const Engine::Ref<Engine::AssetBundle>& bundle);
    void OnAssetMapLoaded(const Engine::Ref<Engine::AssetBundle>& bundle);
    void SetInitFinishCallback(std::function<void()> initFinish) { initFinish_callback = std::move(initFinish); }
    // Calls the init callback once, when the engine manifest and the maps are all present.
    void CheckInitFinish();

    ResourceManager* m_RM;
    std::shared_ptr<AssetMap> m_AssetMap;
    std::shared_ptr<LuaFileMap> m_LuaFileMap;
    std::shared_ptr<SpriteAtlasMap> m_SpriteAtlasMap;
    std::shared_ptr<Engine::AssetBundleManifest> m_Manifest;
    std::vector<std::shared_ptr<AssetBundleLoader>> AssetBundleList;
    BundleTable AssetBundleMap;
    std::function<void()> initFinish_callback;

private:
    struct InitWatch;
    void StartInitHalf(const std::string& bundleName, const std::shared_ptr<InitWatch>& watch, bool maps);
    // The reading part of each half, without the completion check; false when the bundle did not load.
    bool ReadABManifest(const Engine::Ref<Engine::AssetBundle>& bundle);
    bool ReadAssetMaps(const Engine::Ref<Engine::AssetBundle>& bundle);
    // Loader callbacks hold this weakly: a manifest dropped meanwhile is not touched.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace QXGame::Resource
