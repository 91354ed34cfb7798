#pragma once
// The back end on devices: the master manifest and its bundle loaders. It reads the
// manifest from the package, the patch folder or memory, tells the resource manager
// which reference class serves which result type, and loads Lua files, atlases by tag
// and scenes out of their bundles. The patcher reaches it through Instance().
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/IResourceManagerImp.h"
#include "framework/resource/MasterManifest.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/runtime/Routine.h"

#include <map>
#include <memory>
#include <string>

namespace QXGame::Resource {

class ResourceManager;

class ResourceManagerImp_AB : public IResourceManagerImp {
public:
    // The file extension the asset map gives scene paths.
    static constexpr const char* kSceneExtension = ".scene";

    explicit ResourceManagerImp_AB(ResourceManager* owner);
    ~ResourceManagerImp_AB() override;
    // The back end made last (null once it is gone).
    static ResourceManagerImp_AB* Instance() { return s_Instance; }

    const std::shared_ptr<MasterManifest>& Manifest() const { return m_Manifest; }
    bool LoadManifest(BinaryReader& br);
    // Reads the package's "MasterManifest" across frames (when bundles are used but patching is off).
    Engine::Routine LoadStreamingAssetManifest();
    bool LoadDownloadedManifest();
    bool LoadManifestFromMemory(const std::string& bytes);
    std::shared_ptr<AssetBundleLoader> GetAssetBundleLoader(const std::string& assetName) const;

    void ClearAllResource() override;
    Engine::Ref<Engine::TextAsset> LoadLuaFile(const std::string& luaFileName) override;
    void PreloadLuaAssetBundle(std::function<void()> callback) override;
    using IResourceManagerImp::GetReferenceType;
    const ReferenceType& GetReferenceType(const ResultTypeInfo& result) override;
    HandlePtr<AssetReferenceHandler<Engine::SpriteAtlas>> LoadSpriteAtlasAsync(const std::string& tag, SpriteAtlasCallback callback) override;
    void InitManifest(std::function<void()> initFinish) override;
    void InitManifest(std::function<void()> initFinish, std::function<void()> initFailed) override;
    std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) override;
    std::string GetAssetBundleName(const std::string& assetName) override;
    void LoadScene(const std::string& sceneName) override;
    void UnLoadScene(const std::string& sceneName) override;

    bool HasSceneRecord(const std::string& sceneName) const { return sceneHandlerDict.count(sceneName) > 0; }

private:
    ResourceManager* owner;
    static inline ResourceManagerImp_AB* s_Instance = nullptr;
    std::shared_ptr<MasterManifest> m_Manifest;
    HandlePtr<AssetReferenceHandler<Engine::AssetBundle>> m_LuaBundleHandler;
    std::map<std::string, HandlePtr<AssetReferenceHandler<Engine::AssetBundle>>> sceneHandlerDict;
};

}  // namespace QXGame::Resource
