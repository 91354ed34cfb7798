#pragma once
// Where content comes from: the asset-bundle back end on devices, the editor back end
// inside the authoring tool.
#include "framework/resource/AssetReferenceHandler.h"
#include "framework/resource/ResultTypeInfo.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/resources/TextAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {

class IResourceManagerImp {
public:
    using SpriteAtlasCallback = std::function<void(const Engine::Ref<Engine::SpriteAtlas>&)>;
    virtual ~IResourceManagerImp() = default;

    virtual void ClearAllResource() = 0;
    virtual Engine::Ref<Engine::TextAsset> LoadLuaFile(const std::string& luaFileName) = 0;
    virtual void PreloadLuaAssetBundle(std::function<void()> callback) = 0;
    template <class T>
    const ReferenceType& GetReferenceType() {
        return GetReferenceType(ResultTypeInfo::Of<T>());
    }
    virtual const ReferenceType& GetReferenceType(const ResultTypeInfo& result) = 0;
    virtual HandlePtr<AssetReferenceHandler<Engine::SpriteAtlas>> LoadSpriteAtlasAsync(const std::string& tag,
                                                                                            SpriteAtlasCallback callback) = 0;
    virtual void InitManifest(std::function<void()> initFinish) = 0;
    // As above; initFailed runs (once, after one line in the log) when the manifest can
    // never become usable, so the start can show a failure instead of waiting forever.
    virtual void InitManifest(std::function<void()> initFinish, std::function<void()> initFailed) = 0;
    virtual std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) = 0;
    // The bundle name, or empty when no bundle holds the asset.
    virtual std::string GetAssetBundleName(const std::string& assetName) = 0;
    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual void UnLoadScene(const std::string& sceneName) = 0;
};

}  // namespace QXGame::Resource
