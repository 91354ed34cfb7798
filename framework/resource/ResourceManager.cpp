/*
 * Serves resource requests through a back end chosen in PreInit and keeps track of what is in use.
 * A reference missing from m_Cache is taken from m_Pool, and RemoveReference moves it back there
 * once it reports itself destroyed. Copies of game objects bypass the cache: each has its own
 * reference, is recorded by instance ID when its load is done, and leaves through RemoveInstance.
 * Requests that need the back end have to come after PreInit, and after a Reset PreInit has to run
 * again.
 */
#include "framework/resource/ResourceManager.h"

#include "framework/common/CoroutineRunner.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/GameConfig.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/AssetReferenceInstance.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "framework/resource/ResourceManagerImp_editor.h"
#include "framework/resource/SpriteAtlasLoader.h"

#include "engine/platform/Application.h"

#include <fmt/format.h>


namespace QXGame::Resource {

// The removal callback is bound once here and shared by the references AcquireNewReference makes,
// instead of being bound again for each.
ResourceManager::ResourceManager()
    : m_Pool(100, 10, 5), m_RemoveReference(IAssetReference::Callback::Bind(this, &ResourceManager::RemoveReference)) {}

// The counter is shared by all managers and starts handing out at 1. PreInit and Reset both take a
// new number, so one noted under an earlier back end does not match a later one.
uint64_t ResourceManager::NextImpGeneration() noexcept {
    static uint64_t last = 0;  // main thread only, like the managers
    return ++last;
}

// On the three player platforms the config flag has no say; on any other platform it alone decides
// between bundles and the editor back end.
bool ResourceManager::UseAssetBundle() {
    auto p = Engine::Application::Platform();
    return p == Engine::RuntimePlatform::Android || p == Engine::RuntimePlatform::IPhonePlayer ||
           p == Engine::RuntimePlatform::WebGLPlayer || Config::GameConfig::IsLoadFromBundle;
}

void ResourceManager::PreInit() {
    // The patcher's own set-up makes the patch folder, with every missing parent.
    Patch::Patcher::Instance().PreInit();
    m_ResDatabase = ApplicationVersion::Instance().ResourceDatabase();
    if (UseAssetBundle()) rm_imp = std::make_unique<ResourceManagerImp_AB>(this);
    else rm_imp = std::make_unique<ResourceManagerImp_editor>(this);
    m_ImpGeneration = NextImpGeneration();
    Engine::Ref<CoroutineRunner> runner = CoroutineRunner::Instance();
    // The runner may already carry the loader, for instance when PreInit runs again after Reset,
    // so it is added just once.
    if (!runner->GetGameObject().GetComponent<SpriteAtlasLoader>()) runner->GetGameObject().AddComponent<SpriteAtlasLoader>();
}

bool ResourceManager::ReportMissingImp() {
    Engine::Debug::LogError("ResourceManager is used before PreInit: there is no resource back end yet");
    return false;
}

// An empty result means there is nothing to add, and the caller goes on with the name it has. With
// the extension ".ab", "ui" gives "ui.ab", while "ui.ab" gives an empty string.
std::string ResourceManager::BundleNameWithExtension(std::string_view bundleName) {
    if (bundleName == Config::GameConfig::AssetBundleFolder) return {};
    const std::string& ext = Config::BuildSetting::Instance().abExtName;
    if (ext.empty() || bundleName.ends_with(ext)) return {};
    std::string named(bundleName);
    named += ext;
    return named;
}

void ResourceManager::LogSyncLoad(std::string_view path) { Engine::Debug::LogError(std::string(kSyncLoadWarning).append(path)); }

void ResourceManager::InitManifest(std::function<void()> initFinish) {
    if (CheckImp()) rm_imp->InitManifest(std::move(initFinish));
}

// Without a back end the failure callback runs at once, before this returns. The overload above
// has no such path: there initFinish is simply not called.
void ResourceManager::InitManifest(std::function<void()> initFinish, std::function<void()> initFailed) {
    if (CheckImp()) rm_imp->InitManifest(std::move(initFinish), std::move(initFailed));
    else if (initFailed) initFailed();
}

void ResourceManager::PreloadInitialRes() {
    m_TotalResCount = 0;
    m_LoadFinishResCount = 0;
    const auto& banks = Config::GameConfig::PreloadSoundBanks;
    m_TotalResCount = static_cast<int32_t>(banks.size());
    for (const std::string& bank : banks)
        LoadTextAssetAsync("Assets/" + SoundBankAssetFolder + "/" + bank + ".bytes", [this](const Engine::Ref<Engine::TextAsset>&) { ++m_LoadFinishResCount; });
    // These are the Lua bundle and the grey material, so 3 banks make a total of 5. They are
    // counted before they start, because a load may call back at once and the finished count must
    // not pass the total.
    m_TotalResCount += 2;
    if (CheckImp()) rm_imp->PreloadLuaAssetBundle([this] { ++m_LoadFinishResCount; });
    LoadMaterialAsync(Config::GameConfig::GreyMaterialPath, [this](const Engine::Ref<Engine::Material>& material) {
        uiGreyMaterial = material;
        ++m_LoadFinishResCount;
    });
}

void ResourceManager::Reset() {
    // Handles over references still in use keep them, as a handle always did.
    m_Cache.ForEach([](const ReferenceCache::Entry& entry) {
        if (auto* reference = dynamic_cast<AssetReferenceBase*>(entry.reference.get())) reference->ShareWithHandles();
    });
    // Sharing has to come before this line: handles merely borrow their object, and Clear drops
    // the cache's hold on it. The back end is freed after the containers, so code run by their
    // destruction still finds it in place.
    m_Cache.Clear();
    m_InstanceHandlers.clear();
    m_PendingInstances.clear();
    rm_imp.reset();
    m_ImpGeneration = NextImpGeneration();
    m_TotalResCount = 0;
    m_LoadFinishResCount = 0;
}

void ResourceManager::ClearAllResource() {
    if (rm_imp) rm_imp->ClearAllResource();
}

std::vector<std::string> ResourceManager::GetAllDependencies(const std::string& assetBundleName) {
    return CheckImp() ? rm_imp->GetAllDependencies(assetBundleName) : std::vector<std::string>{};
}

std::string ResourceManager::GetAssetBundleName(const std::string& assetName) {
    return CheckImp() ? rm_imp->GetAssetBundleName(assetName) : std::string();
}

void ResourceManager::LoadScene(const std::string& sceneName) {
    if (CheckImp()) rm_imp->LoadScene(sceneName);
}

void ResourceManager::UnLoadScene(const std::string& sceneName) {
    if (CheckImp()) rm_imp->UnLoadScene(sceneName);
}

ResourceManager::Handle<Engine::SpriteAtlas> ResourceManager::LoadSpriteAtlasAsync(const std::string& tag, Callback<Engine::SpriteAtlas> callback) {
    return CheckImp() ? rm_imp->LoadSpriteAtlasAsync(tag, std::move(callback)) : nullptr;
}

// Cuts from the last underscore up to the last dot: "ui_main_3fa9.ab" becomes "ui_main.ab". The
// name must really carry a hash, since "ui_main.ab" would become "ui.ab". A name without an
// underscore or without a dot comes back unchanged.
std::string ResourceManager::StripABHash(const std::string& abNameWithHash) {
    size_t underscore = abNameWithHash.rfind('_');
    size_t dot = abNameWithHash.rfind('.');
    if (underscore == std::string::npos || dot == std::string::npos) return abNameWithHash;
    return abNameWithHash.substr(0, underscore) + abNameWithHash.substr(dot);
}

Engine::Ref<Engine::TextAsset> ResourceManager::LoadLuaFile(const std::string& luaFileName) {
    Engine::Ref<Engine::TextAsset> text = CheckImp() ? rm_imp->LoadLuaFile(luaFileName) : nullptr;
    if (!text) {
        Engine::Debug::LogError(fmt::format("cant find lua file at path {0}", luaFileName));
        return nullptr;
    }
    return text;
}

// Returns a copy of the shared pointer, so the caller's hold does not depend on the cache entry
// staying there.
std::shared_ptr<IAssetReference> ResourceManager::GetReference(const ReferenceType& referenceClass, std::string_view path) {
    const std::shared_ptr<IAssetReference>* entry = AcquireReference(referenceClass, path);
    return entry ? *entry : nullptr;
}

const std::shared_ptr<IAssetReference>* ResourceManager::AcquireNewReference(const ReferenceType& referenceClass, std::string_view path) {
    // "a[b]" names the sub-asset b of a; a "[" in the first position is no mark.
    size_t i = path.rfind('[');
    size_t j = path.rfind(']');
    std::string assetPath(path);
    std::optional<std::string> subAssetName;
    // For "hero[run]" i is 4 and j is 8, which gives the sub-asset "run" and the asset path
    // "hero". "hero[]" gives a sub-asset name that is present but empty, unlike plain "hero",
    // which gives none.
    if (i != std::string_view::npos && i > 0 && j != std::string_view::npos && j > i) {
        subAssetName = std::string(path.substr(i + 1, j - i - 1));
        assetPath = std::string(path.substr(0, i));
    }
    std::shared_ptr<IAssetReference> reference = m_Pool.New(referenceClass, referenceClass.hash);
    reference->Init(this, std::move(assetPath), std::move(subAssetName));
    reference->Acquire();
    reference->AddDestroyed(m_RemoveReference);
    // The key is the whole path, brackets included, so "hero" and "hero[run]" are separate
    // entries. RemoveReference searches by GetID, which therefore has to equal this path. The
    // returned pointer looks into the entry and is good until that entry is erased.
    return &m_Cache.Assign(referenceClass.hash, path, std::move(reference)).reference;
}

void ResourceManager::RemoveReference(IAssetReference& reference) {
    const ReferenceType& cls = reference.GetReferenceClass();
    ReferenceCache::Entry* entry = m_Cache.Find(cls.hash, reference.GetID());
    // The key may by now belong to another object, as Assign can replace a reference, so the entry
    // is erased only if it holds this very one. Erase hands its hold on to the pool, which keeps
    // the object alive in between.
    if (entry && entry->reference.get() == &reference) {
        m_Pool.Release(cls.hash, m_Cache.Erase(*entry));
        return;
    }
    Engine::Debug::Log(fmt::format("<color=red>Cant Remove Reference {0}</color>, Type Is {1}", reference.GetID(), cls.name));
}

ResourceManager::Handle<Engine::Sprite> ResourceManager::LoadSpriteFromSpriteAtlasAsync(std::string_view path, Callback<Engine::Sprite> callback) {
    // An empty path returns without running the callback, unlike a path without a folder, which
    // reports null to it.
    if (path.empty()) return nullptr;
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        // One atlas per folder: a path without a folder names no atlas.
        Engine::Debug::LogError("LoadSpriteFromSpriteAtlasAsync: no atlas folder in the path " + std::string(path));
        if (callback) callback(nullptr);
        return nullptr;
    }
    // "ui/icons/sword" becomes "ui/icons.spriteatlas[sword]", the bracket form that
    // AcquireNewReference takes apart.
    return LoadAssetAsync<Engine::Sprite>(fmt::format("{0}.spriteatlas[{1}]", path.substr(0, slash), path.substr(slash + 1)), std::move(callback));
}

void ResourceManager::LoadLuaProtoFile(std::function<void(std::vector<uint8_t>)> callback) {
    const std::string& path = Config::GameConfig::ProtoFile;
    // The path is captured as a copy, so the message does not depend on the config string later. A
    // failed load still runs the callback, with an empty vector.
    LoadTextAssetAsync(path, [callback = std::move(callback), path](const Engine::Ref<Engine::TextAsset>& text) {
        if (!text) Engine::Debug::LogError("LoadLuaProtoFile: cant load " + path);
        if (callback) callback(text ? text->GetBytes() : std::vector<uint8_t>{});
    });
}

// Each call yields a separate reference, already acquired, because every copy is released on its
// own. It is not put in m_Cache and does not get m_RemoveReference; RemoveInstance returns it to
// the pool. The cast holds because the pool is asked for exactly this class.
std::shared_ptr<AssetReferenceInstance> ResourceManager::NewInstanceReference(const std::string& path) {
    const ReferenceType& cls = ReferenceType::Of<AssetReferenceInstance>();
    auto reference = std::static_pointer_cast<AssetReferenceInstance>(m_Pool.New(cls, cls.hash));
    reference->Init(this, path, std::nullopt);
    reference->Acquire();
    return reference;
}

ResourceManager::InstanceHandle ResourceManager::Instantiate(const std::string& path) {
    auto reference = NewInstanceReference(path);
    InstanceHandle handler = reference->Handler();
    // Hooked up before loading, so a handle released at any later point goes through
    // RemoveInstance.
    handler->AddDestroyed(AssetReferenceHandler<Engine::GameObject>::Callback::Bind(this, &ResourceManager::RemoveInstance));
    reference->Load();
    RecordInstance(*handler);
    return handler;
}

ResourceManager::InstanceHandle ResourceManager::InstantiateAsync(const std::string& path,
                                                                   std::function<void(const Engine::Ref<Engine::GameObject>&)> callback) {
    using Handler = AssetReferenceHandler<Engine::GameObject>;
    auto reference = NewInstanceReference(path);
    InstanceHandle handler = reference->Handler();
    // Callers often drop the handle; the manager holds one of its own until the copy is
    // made, so the load completes and is recorded either way.
    InstanceHandle own = reference->Handler();
    own->AddDestroyed(Handler::Callback::Bind(this, &ResourceManager::RemoveInstance));
    if (callback)
        reference->AddCompleted(IAssetReference::Callback([callback = std::move(callback)](IAssetReference& r) {
            callback(static_cast<AssetReferenceInstance&>(r).Result());
        }));
    // A weak pointer, so that waiting for the load does not keep the caller's handle alive and
    // OnInstanceCompleted can tell whether it was dropped.
    WeakHandlePtr<Handler> caller = handler;
    own->AddCompleted(Handler::Callback([this, caller](Handler& h) { OnInstanceCompleted(h, caller); }));
    // Stored before LoadAsync, because a load that completes at once erases this entry again;
    // stored afterwards, it would stay behind. The key is read before the map takes over the
    // handle, as std::move by itself moves nothing.
    m_PendingInstances.emplace(own.get(), std::move(own));
    reference->LoadAsync();
    return handler;
}

void ResourceManager::OnInstanceCompleted(AssetReferenceHandler<Engine::GameObject>& handler,
                                          const WeakHandlePtr<AssetReferenceHandler<Engine::GameObject>>& caller) {
    // The map may have the last hold on this handle, so erasing it there without this one could
    // free the handler while it is still used below.
    InstanceHandle keep = handler.SharedFromThis();
    m_PendingInstances.erase(&handler);
    if (!handler.IsValid()) return;
    // A failed copy has nothing to record; with no caller left to release it, the
    // acquisition goes back here, and with it the template and its bundle.
    if (!TryRecordInstance(handler) && caller.expired()) handler.Release();
}

void ResourceManager::RecordInstance(AssetReferenceHandler<Engine::GameObject>& handler) { TryRecordInstance(handler); }

// True only when this call added the record; OnInstanceCompleted relies on that to decide about
// giving the acquisition back. A record already held under the same ID stays as it is and yields
// false.
bool ResourceManager::TryRecordInstance(AssetReferenceHandler<Engine::GameObject>& handler) {
    if (!handler.IsValid() || !handler.IsDone()) return false;
    Engine::GameObject* go = handler.Result().Get();
    if (!go) return false;  // the copy was destroyed already
    int id = go->GetInstanceID();
    if (m_InstanceHandlers.count(id)) {
        Engine::Debug::LogError(fmt::format("Reference {0} Is Already Recorded", handler.GetID()));
        return false;
    }
    InstanceHandle self = handler.SharedFromThis();
    if (!self) return false;  // the handle is on its way out
    m_InstanceHandlers.emplace(id, std::move(self));
    return true;
}

bool ResourceManager::ReleaseInstance(const Engine::Ref<Engine::GameObject>& go) {
    auto it = m_InstanceHandlers.end();
    // A destroyed object leaves an expired weak pointer that still has an owner, while a Ref that
    // never held anything has none. Comparing both ways with an empty weak pointer tells them
    // apart; otherwise a null Ref would match a record whose handle is invalid.
    if (Engine::GameObject* object = go.Get()) {
        it = m_InstanceHandlers.find(object->GetInstanceID());
    } else if (const auto& weak = go.Weak(); weak.owner_before(std::weak_ptr<Engine::GameObject>()) ||
                                               std::weak_ptr<Engine::GameObject>().owner_before(weak)) {
        // A copy its caller destroyed: its record is found by the object it holds.
        for (auto i = m_InstanceHandlers.begin(); i != m_InstanceHandlers.end(); ++i) {
            // An invalid handle gives an empty weak pointer here, which cannot match, since the
            // one searched for has an owner.
            const auto& held = i->second->IsValid() ? i->second->Result().Weak() : std::weak_ptr<Engine::GameObject>();
            if (!held.owner_before(weak) && !weak.owner_before(held)) it = i;
        }
    }
    if (it == m_InstanceHandlers.end()) return false;
    // Releasing can lead to RemoveInstance, which erases this record, so a copy of the handle is
    // held rather than the iterator's.
    InstanceHandle handler = it->second;
    handler->Release();
    return true;
}

void ResourceManager::ReleaseInstance(AssetReferenceHandler<Engine::GameObject>& handler) { handler.Release(); }

void ResourceManager::RemoveInstance(AssetReferenceHandler<Engine::GameObject>& handler) {
    // Fetched first, because the reference is still needed for the pool after the handle has been
    // taken out of both maps.
    AssetReference<Engine::GameObject>& reference = handler.InternalReference();
    m_PendingInstances.erase(&handler);
    // A handle released before its load is done has no record and no copy to destroy; it leaves
    // the pending map, and its reference goes back to the pool.
    if (handler.IsDone()) {
        Engine::GameObject* go = handler.Result().Get();
        auto it = m_InstanceHandlers.end();
        if (go) {
            it = m_InstanceHandlers.find(go->GetInstanceID());
        } else {
            // Someone destroyed the copy itself: find its record by the handle.
            for (auto i = m_InstanceHandlers.begin(); i != m_InstanceHandlers.end(); ++i)
                if (i->second.get() == &handler) it = i;
        }
        if (it != m_InstanceHandlers.end()) {
            // Moved out so that erasing the record does not free the handle in the middle of this
            // step. The record is gone before the copy is destroyed, so its ID can no longer be
            // found.
            InstanceHandle keep = std::move(it->second);
            m_InstanceHandlers.erase(it);
            if (go) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(go));
        } else {
            Engine::Debug::LogError(fmt::format("Instance {0} Is Not Recorded But You Try To Remove It", handler.GetID()));
        }
    }
    const ReferenceType& cls = reference.GetReferenceClass();
    m_Pool.Release(cls.hash, reference.shared_from_this());
}

}  // namespace QXGame::Resource
