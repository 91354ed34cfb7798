#pragma once
// The one entry point for content: assets out of bundles, object templates and their
// instances, scenes, Lua files, atlases and sprites. Every request is counted; the
// handle it returns stands for that one acquisition and is given back with Release().
// Loading is asynchronous; the synchronous forms log a warning on every call and
// only succeed when the bundles involved are already loaded.
#include "framework/common/Singleton.h"
#include "framework/resource/AssetReference.h"
#include "framework/resource/AssetReferenceHandler.h"
#include "framework/resource/AssetReferenceInstance.h"
#include "framework/resource/AssetReferencePool.h"
#include "framework/resource/IResourceManagerImp.h"
#include "framework/resource/ReferenceCache.h"

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace QXGame::Resource {

class AssetBundleLoader;

class ResourceManager : public Common::Singleton<ResourceManager> {
public:
    // A handle as the caller holds it: owned through a count in the handle itself.
    template <class T>
    using Handle = HandlePtr<AssetReferenceHandler<T>>;
    template <class T>
    using Callback = std::function<void(const typename AssetResult<T>::Holder&)>;
    using InstanceHandle = Handle<Engine::GameObject>;

    // Texts of the log, kept here so that tests and tools compare the very same ones.
    static constexpr const char* kSyncLoadWarning = "为了兼容小游戏平台，请使用异步接口LoadAssetAsync进行资源加载，";
    // The folder below "Assets/" where the sound banks of the initial preload lie.
    static inline const std::string SoundBankAssetFolder = "GameResources/SoundBanks";

    ResourceManager();

    // Set-up and bookkeeping.
    void PreInit();
    void InitManifest(std::function<void()> initFinish);
    void InitManifest(std::function<void()> initFinish, std::function<void()> initFailed);
    void PreloadInitialRes();
    void ClearAllResource();
    std::vector<std::string> GetAllDependencies(const std::string& assetBundleName);
    std::string GetAssetBundleName(const std::string& assetName);
    void LoadScene(const std::string& sceneName);
    void UnLoadScene(const std::string& sceneName);
    Handle<Engine::SpriteAtlas> LoadSpriteAtlasAsync(const std::string& tag, Callback<Engine::SpriteAtlas> callback);
    static std::string StripABHash(const std::string& abNameWithHash);
    Engine::Ref<Engine::TextAsset> LoadLuaFile(const std::string& luaFileName);

    // References.
    template <class T>
    std::shared_ptr<AssetReference<T>> GetReference(std::string_view path);
    std::shared_ptr<IAssetReference> GetReference(const ReferenceType& referenceClass, std::string_view path);
    void RemoveReference(IAssetReference& reference);
    template <class T>
    Handle<T> LoadAsset(std::string_view path);
    // Without a callback, a request for content already held is the lookup, the count and
    // the handle, nothing else.
    template <class T>
    Handle<T> LoadAssetAsync(std::string_view path);
    template <class T>
    Handle<T> LoadAssetAsync(std::string_view path, Callback<T> callback, bool autoRelease = false);
    template <class T>
    typename AssetResult<T>::Holder FindObject(std::string_view assetName);

    Handle<Engine::TextAsset> LoadTextAssetAsync(std::string_view path) { return LoadAssetAsync<Engine::TextAsset>(path); }
    Handle<Engine::TextAsset> LoadTextAssetAsync(std::string_view path, Callback<Engine::TextAsset> callback, bool autoRelease = false) {
        return LoadAssetAsync<Engine::TextAsset>(path, std::move(callback), autoRelease);
    }
    Handle<Engine::TextAsset> LoadTextAsset(std::string_view path) { return LoadAsset<Engine::TextAsset>(path); }
    Handle<Engine::Texture2D> LoadTexture(std::string_view path) { return LoadAsset<Engine::Texture2D>(path); }
    Handle<Engine::AssetBundle> LoadAssetBundleAsync(std::string_view bundleName) { return LoadAssetAsync<Engine::AssetBundle>(bundleName); }
    Handle<Engine::AssetBundle> LoadAssetBundleAsync(std::string_view bundleName, Callback<Engine::AssetBundle> callback) {
        return LoadAssetAsync<Engine::AssetBundle>(bundleName, std::move(callback));
    }
    Handle<Engine::Material> LoadMaterialAsync(std::string_view path) { return LoadAssetAsync<Engine::Material>(path); }
    Handle<Engine::Material> LoadMaterialAsync(std::string_view path, Callback<Engine::Material> callback) {
        return LoadAssetAsync<Engine::Material>(path, std::move(callback));
    }
    Handle<Engine::Material> LoadMaterial(std::string_view path) { return LoadAsset<Engine::Material>(path); }
    Handle<Engine::GameObject> LoadPrefabAsync(std::string_view path) { return LoadAssetAsync<Engine::GameObject>(path); }
    Handle<Engine::GameObject> LoadPrefabAsync(std::string_view path, Callback<Engine::GameObject> callback) {
        return LoadAssetAsync<Engine::GameObject>(path, std::move(callback));
    }
    Handle<Engine::GameObject> LoadPrefab(std::string_view path) { return LoadAsset<Engine::GameObject>(path); }
    Handle<Engine::Shader> LoadShaderAsync(std::string_view path) { return LoadAssetAsync<Engine::Shader>(path); }
    Handle<Engine::Shader> LoadShaderAsync(std::string_view path, Callback<Engine::Shader> callback) {
        return LoadAssetAsync<Engine::Shader>(path, std::move(callback));
    }
    Handle<Engine::SkeletonData> LoadSkeletonAssetAsync(std::string_view path) { return LoadAssetAsync<Engine::SkeletonData>(path); }
    Handle<Engine::SkeletonData> LoadSkeletonAssetAsync(std::string_view path, Callback<Engine::SkeletonData> callback) {
        return LoadAssetAsync<Engine::SkeletonData>(path, std::move(callback));
    }
    Handle<Engine::Sprite> LoadSpriteFromSpriteAtlasAsync(std::string_view path, Callback<Engine::Sprite> callback = nullptr);
    void LoadLuaProtoFile(std::function<void(std::vector<uint8_t>)> callback);

    // Instances.
    InstanceHandle Instantiate(const std::string& path);
    InstanceHandle InstantiateAsync(const std::string& path, std::function<void(const Engine::Ref<Engine::GameObject>&)> callback = nullptr);
    void RecordInstance(AssetReferenceHandler<Engine::GameObject>& handler);
    bool ReleaseInstance(const Engine::Ref<Engine::GameObject>& go);
    void ReleaseInstance(AssetReferenceHandler<Engine::GameObject>& handler);
    void RemoveInstance(AssetReferenceHandler<Engine::GameObject>& handler);

    // Properties.
    const std::string& ResDatabase() const { return m_ResDatabase; }
    void SetResDatabase(std::string value) { m_ResDatabase = std::move(value); }
    int32_t TotalResCount() const { return m_TotalResCount; }
    int32_t LoadFinishResCount() const { return m_LoadFinishResCount; }
    static bool UseAssetBundle();
    IResourceManagerImp* Imp() const { return rm_imp.get(); }
    // Replaces the back end (the boot does it through PreInit; tests and tools directly).
    void SetImp(std::unique_ptr<IResourceManagerImp> imp) {
        rm_imp = std::move(imp);
        m_ImpGeneration = NextImpGeneration();
    }
    // Back to the state of a fresh process: cached references, the instance record and the
    // back end dropped without being released. For hosts that run several players one
    // after the other in one process (the tests); call it while the old player still lives.
    void Reset();
    size_t CachedReferenceCount() const { return m_Cache.Size(); }
    size_t RecordedInstanceCount() const { return m_InstanceHandlers.size(); }
    AssetReferencePool& Pool() { return m_Pool; }

    Engine::Ref<Engine::Material> uiGreyMaterial;

private:
    bool CheckImp() const { return rm_imp || ReportMissingImp(); }
    static bool ReportMissingImp();
    // The bundle name with the bundle extension added, as the manifest spells it; empty
    // when the name needs none (it has it, or it is the engine-manifest bundle).
    static std::string BundleNameWithExtension(std::string_view bundleName);
    static void LogSyncLoad(std::string_view path);
    // GetReference without copying the shared pointer: the cache's own entry, acquired
    // once; it stays put until the reference is destroyed.
    const std::shared_ptr<IAssetReference>* AcquireReference(const ReferenceType& referenceClass, std::string_view path) {
        if (path.empty()) return nullptr;
        if (ReferenceCache::Entry* held = m_Cache.Find(referenceClass.hash, path)) {
            if (held->counted) held->counted->Acquire();
            else held->reference->Acquire();
            return &held->reference;
        }
        return AcquireNewReference(referenceClass, path);
    }
    const std::shared_ptr<IAssetReference>* AcquireNewReference(const ReferenceType& referenceClass, std::string_view path);
    template <class T>
    [[gnu::always_inline]] inline const std::shared_ptr<IAssetReference>* AcquireReference(std::string_view path);
    // The rest of an asynchronous request once the content is not there yet.
    template <class T>
    void LoadPending(AssetReference<T>& reference, Callback<T> callback, bool autoRelease);
    // The back end's reference class for T, asked once per back end.
    template <class T>
    [[gnu::always_inline]] inline const ReferenceType& ReferenceTypeOf();
    std::shared_ptr<AssetReferenceInstance> NewInstanceReference(const std::string& path);
    void OnInstanceCompleted(AssetReferenceHandler<Engine::GameObject>& handler,
                             const WeakHandlePtr<AssetReferenceHandler<Engine::GameObject>>& caller);
    bool TryRecordInstance(AssetReferenceHandler<Engine::GameObject>& handler);

    ReferenceCache m_Cache;
    std::unordered_map<int, InstanceHandle> m_InstanceHandlers;
    // The manager's own handle over each copy still being made (see InstantiateAsync).
    std::unordered_map<const void*, InstanceHandle> m_PendingInstances;
    AssetReferencePool m_Pool;
    std::unique_ptr<IResourceManagerImp> rm_imp;
    std::string m_ResDatabase = "debug";
    // Numbers the back end in use across all managers: each new manager and each back end
    // set or dropped take the next one, so a number names one back end of one manager.
    static uint64_t NextImpGeneration() noexcept;
    uint64_t m_ImpGeneration = NextImpGeneration();
    int32_t m_TotalResCount = 0;
    int32_t m_LoadFinishResCount = 0;
    IAssetReference::Callback m_RemoveReference;
};

template <class T>
const ReferenceType& ResourceManager::ReferenceTypeOf() {
    // The answer depends only on the back end, so it is kept until the back end changes.
    struct Cached {
        uint64_t generation = 0;  // no back end has this number
        const ReferenceType* type = nullptr;
    };
    static Cached cached;  // main thread only, like the rest of the manager
    if (cached.generation != m_ImpGeneration) [[unlikely]]
        cached = {m_ImpGeneration, &rm_imp->GetReferenceType<T>()};
    return *cached.type;
}

template <class T>
const std::shared_ptr<IAssetReference>* ResourceManager::AcquireReference(std::string_view path) {
    if (path.empty() || !CheckImp()) return nullptr;
    if constexpr (std::is_same_v<T, Engine::AssetBundle> || std::is_same_v<T, AssetBundleLoader>) {
        // One bundle, one reference, whichever spelling: "x" is "x.bundle".
        if (std::string named = BundleNameWithExtension(path); !named.empty()) return AcquireReference(ReferenceTypeOf<T>(), named);
    }
    return AcquireReference(ReferenceTypeOf<T>(), path);
}

template <class T>
std::shared_ptr<AssetReference<T>> ResourceManager::GetReference(std::string_view path) {
    const std::shared_ptr<IAssetReference>* entry = AcquireReference<T>(path);
    return entry ? std::static_pointer_cast<AssetReference<T>>(*entry) : nullptr;
}

template <class T>
ResourceManager::Handle<T> ResourceManager::LoadAsset(std::string_view path) {
    LogSyncLoad(path);
    auto reference = GetReference<T>(path);
    if (!reference) return nullptr;
    reference->Load();
    return reference->Handler();
}

template <class T>
ResourceManager::Handle<T> ResourceManager::LoadAssetAsync(std::string_view path) {
    const std::shared_ptr<IAssetReference>* entry = AcquireReference<T>(path);
    if (!entry) [[unlikely]]
        return nullptr;
    // The cache keeps the reference alive while it is in use, so the handle borrows it.
    AssetReference<T>* reference = static_cast<AssetReference<T>*>(entry->get());
    Handle<T> handler = AssetReferenceHandler<T>::Borrow(*reference);
    if (!reference->IsDone()) [[unlikely]]
        LoadPending<T>(*reference, nullptr, false);
    return handler;
}

template <class T>
ResourceManager::Handle<T> ResourceManager::LoadAssetAsync(std::string_view path, Callback<T> callback, bool autoRelease) {
    const std::shared_ptr<IAssetReference>* entry = AcquireReference<T>(path);
    if (!entry) {
        if (callback) callback(typename AssetResult<T>::Holder());
        return nullptr;
    }
    // Taken first: an immediate callback with autoRelease may destroy the reference.
    // The cache keeps the reference alive while it is in use, so the handle borrows it.
    AssetReference<T>* reference = static_cast<AssetReference<T>*>(entry->get());
    Handle<T> handler = AssetReferenceHandler<T>::Borrow(*reference);
    if (reference->IsDone()) {
        if (callback) callback(reference->Result());
        if (autoRelease) reference->Release();
        return handler;
    }
    LoadPending<T>(*reference, std::move(callback), autoRelease);
    return handler;
}

template <class T>
[[gnu::noinline]] void ResourceManager::LoadPending(AssetReference<T>& reference, Callback<T> callback, bool autoRelease) {
    reference.AddCompleted(IAssetReference::Callback([callback = std::move(callback), autoRelease](IAssetReference& r) {
        auto& typed = static_cast<AssetReference<T>&>(r);
        if (callback) callback(typed.Result());
        if (autoRelease) typed.Release();
    }));
    reference.LoadAsync();
}

template <class T>
typename AssetResult<T>::Holder ResourceManager::FindObject(std::string_view assetName) {
    auto handler = LoadAsset<T>(assetName);
    typename AssetResult<T>::Holder result;
    if (handler) result = handler->Result();
    if (!AssetResult<T>::IsPresent(result)) Engine::Debug::LogError("FindObject invalid " + std::string(assetName));
    return result;
}

}  // namespace QXGame::Resource
