#pragma once
// The back end for play inside the authoring tool, where content comes straight from
// the project's asset folders. A device build has no such folders: its references
// (AssetReferenceDataBase) produce no assets.
#include "framework/resource/IResourceManagerImp.h"

#include "engine/bundle/AssetBundle.h"

namespace QXGame::Resource {

class ResourceManager;

class ResourceManagerImp_editor : public IResourceManagerImp {
public:
    explicit ResourceManagerImp_editor(ResourceManager* owner) : owner(owner) {}

    void ClearAllResource() override;
    Engine::Ref<Engine::TextAsset> LoadLuaFile(const std::string&) override { return nullptr; }
    void PreloadLuaAssetBundle(std::function<void()> callback) override {
        if (callback) callback();
    }
    using IResourceManagerImp::GetReferenceType;
    const ReferenceType& GetReferenceType(const ResultTypeInfo& result) override { return result.database; }
    HandlePtr<AssetReferenceHandler<Engine::SpriteAtlas>> LoadSpriteAtlasAsync(const std::string&, SpriteAtlasCallback) override {
        return nullptr;
    }
    void InitManifest(std::function<void()> initFinish) override {
        if (initFinish) initFinish();
    }
    void InitManifest(std::function<void()> initFinish, std::function<void()>) override { InitManifest(std::move(initFinish)); }
    std::vector<std::string> GetAllDependencies(const std::string&) override { return {}; }
    std::string GetAssetBundleName(const std::string&) override { return {}; }
    void LoadScene(const std::string& sceneName) override;
    void UnLoadScene(const std::string& sceneName) override;

private:
    [[maybe_unused]] ResourceManager* owner;  // kept for the editor back end's loads by path
    HandlePtr<AssetReferenceHandler<Engine::AssetBundle>> m_LuaBundleHandler;
};

}  // namespace QXGame::Resource
