/*
 * Serves bundle-backed content by way of one master manifest, which the manifest readers replace
 * and the lookups consult. Until one has been read, lookups answer null or empty. Loads go back
 * through the owner, so the handles kept here, for the Lua bundle and for recorded scenes, are
 * counted acquisitions that must be released. Lua files need both a manifest and a finished
 * PreloadLuaAssetBundle.
 */
#include "framework/resource/ResourceManagerImp_AB.h"

#include "framework/common/Utils.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/AssetReferenceAssetBundle.h"
#include "framework/resource/AssetReferenceBundleLoader.h"
#include "framework/resource/AssetReferenceSprite.h"
#include "framework/resource/ResourceManager.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace QXGame::Resource {

ResourceManagerImp_AB::ResourceManagerImp_AB(ResourceManager* owner) : owner(owner) { s_Instance = this; }

ResourceManagerImp_AB::~ResourceManagerImp_AB() {
    // SetImp receives the new back end while the old one still exists, so the old one clears
    // s_Instance only if it still points here; otherwise it would wipe out its successor.
    if (s_Instance == this) s_Instance = nullptr;
}

bool ResourceManagerImp_AB::LoadManifest(BinaryReader& br) {
    m_Manifest = std::make_shared<MasterManifest>(owner);
    if (!m_Manifest->Deserialize(br)) {
        // The previous manifest was already replaced above, so a failed read leaves none at all.
        m_Manifest.reset();
        return false;
    }
    return true;
}

Engine::Routine ResourceManagerImp_AB::LoadStreamingAssetManifest() {
    std::shared_ptr<std::string> bytes;
    // The local bytes lives in the routine's frame across the yield, so the callback can fill it
    // by reference. Without data it stays null and the current manifest is kept.
    co_yield Utils::ReadStreamingAsset(Config::GameConfig::MasterManifestName(), [&bytes](const std::vector<uint8_t>* data) {
        if (data) bytes = std::make_shared<std::string>(data->begin(), data->end());
    });
    if (bytes && !bytes->empty()) LoadManifestFromMemory(*bytes);
}

bool ResourceManagerImp_AB::LoadDownloadedManifest() {
    std::filesystem::path file = std::filesystem::path(Config::PatchSetting::Instance().PatchFullPath()) / Config::GameConfig::MasterManifestName();
    std::error_code ec;
    // With the error_code a missing path gives false instead of an exception, and the current
    // manifest stays as it was.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::string bytes = content.str();
    BinaryReader reader(bytes);
    return LoadManifest(reader);
}

bool ResourceManagerImp_AB::LoadManifestFromMemory(const std::string& bytes) {
    BinaryReader reader(bytes);
    return LoadManifest(reader);
}

std::shared_ptr<AssetBundleLoader> ResourceManagerImp_AB::GetAssetBundleLoader(const std::string& assetName) const {
    return m_Manifest ? m_Manifest->GetAssetBundleLoader(assetName) : nullptr;
}

void ResourceManagerImp_AB::InitManifest(std::function<void()> initFinish) {
    if (m_Manifest) m_Manifest->Init(std::move(initFinish));
}

void ResourceManagerImp_AB::InitManifest(std::function<void()> initFinish, std::function<void()> initFailed) {
    if (!m_Manifest) {
        Engine::Debug::LogError("MasterManifest Init failed: no bundle manifest has been read");
        if (initFailed) initFailed();
        return;
    }
    m_Manifest->Init(std::move(initFinish), std::move(initFailed));
}

// ResourceManager keeps this answer for as long as the back end is in use, so it must depend on
// the result type alone, not on the manifest or other changing state.
const ReferenceType& ResourceManagerImp_AB::GetReferenceType(const ResultTypeInfo& result) {
    if (result.type == typeid(Engine::Sprite)) return ReferenceType::Of<AssetReferenceSprite>();
    if (result.type == typeid(Engine::AssetBundle)) return ReferenceType::Of<AssetReferenceAssetBundle>();
    if (result.type == typeid(AssetBundleLoader)) return ReferenceType::Of<AssetReferenceBundleLoader>();
    return result.plain;
}

std::vector<std::string> ResourceManagerImp_AB::GetAllDependencies(const std::string& assetBundleName) {
    return m_Manifest ? m_Manifest->GetAllDependencies(assetBundleName) : std::vector<std::string>{};
}

// Having no manifest and having no bundle for the asset both give an empty string, which LoadScene
// takes as "not in a bundle".
std::string ResourceManagerImp_AB::GetAssetBundleName(const std::string& assetName) {
    if (!m_Manifest) return {};
    return m_Manifest->GetAssetBundleName(assetName).value_or(std::string());
}

void ResourceManagerImp_AB::PreloadLuaAssetBundle(std::function<void()> callback) {
    // The old handle is set aside and released only after the new acquisition. For the same bundle
    // the count goes 1, 2, 1 and never touches zero in between.
    auto previous = std::move(m_LuaBundleHandler);
    m_LuaBundleHandler = owner->LoadAssetAsync<Engine::AssetBundle>(Config::BuildSetting::Instance().LuaBundleName,
                                                                    [callback = std::move(callback)](const Engine::Ref<Engine::AssetBundle>&) {
                                                                        if (callback) callback();
                                                                    });
    // A second preload keeps one acquisition, not two.
    if (previous && previous->IsValid()) previous->Release();
}

Engine::Ref<Engine::TextAsset> ResourceManagerImp_AB::LoadLuaFile(const std::string& luaFileName) {
    // The Lua file is read synchronously from the bundle, so the preload must have finished, not
    // merely started.
    if (!m_LuaBundleHandler || !m_LuaBundleHandler->IsValid() || !m_LuaBundleHandler->IsDone()) {
        Engine::Debug::LogError("Need LoadLuaAssetBundle first");
        return nullptr;
    }
    std::optional<std::string> path = m_Manifest ? m_Manifest->GetLuaFullPath(luaFileName) : std::nullopt;
    if (!path || path->empty()) {
        Engine::Debug::LogError("Don't find lua file:" + luaFileName);
        return nullptr;
    }
    Engine::AssetBundle* bundle = m_LuaBundleHandler->Result().Get();
    return bundle ? bundle->LoadAsset<Engine::TextAsset>(*path) : nullptr;
}

HandlePtr<AssetReferenceHandler<Engine::SpriteAtlas>> ResourceManagerImp_AB::LoadSpriteAtlasAsync(const std::string& tag, SpriteAtlasCallback callback) {
    // An unknown tag becomes an empty path, for which LoadAssetAsync runs the callback with an
    // empty atlas and returns a null handle.
    std::string path = m_Manifest ? m_Manifest->GetSpriteAtlasFullPath(tag).value_or(std::string()) : std::string();
    return owner->LoadAssetAsync<Engine::SpriteAtlas>(path, std::move(callback));
}

namespace {
// The engine names a scene after its file; callers may give its asset path without extension.
std::string EngineSceneName(const std::string& sceneName) {
    // "Scenes/City/Main" has its last slash at 11, so the text from 12, "Main", is returned; a
    // name without a slash comes back whole.
    size_t slash = sceneName.rfind('/');
    return slash == std::string::npos ? sceneName : sceneName.substr(slash + 1);
}
}  // namespace

void ResourceManagerImp_AB::LoadScene(const std::string& sceneName) {
    std::string bundle = owner->GetAssetBundleName(sceneName + kSceneExtension);
    // With no bundle there is nothing to hold, so the scene is loaded by name at once and no
    // record is made.
    if (bundle.empty()) {
        Engine::SceneManager::LoadScene(EngineSceneName(sceneName), Engine::LoadSceneMode::Single);
        return;
    }
    auto handler = owner->LoadAssetBundleAsync(bundle, [name = EngineSceneName(sceneName)](const Engine::Ref<Engine::AssetBundle>&) {
        Engine::SceneManager::LoadScene(name, Engine::LoadSceneMode::Single);
    });
    // One record per scene name: a second load of a still-recorded scene keeps one acquisition.
    auto& slot = sceneHandlerDict[sceneName];
    // The new handle is stored before the old one is released, so reloading a scene does not let
    // its bundle's count fall to zero.
    auto previous = std::move(slot);
    slot = std::move(handler);
    if (previous && previous->IsValid()) previous->Release();
}

void ResourceManagerImp_AB::UnLoadScene(const std::string& sceneName) {
    Engine::SceneManager::UnloadSceneAsync(EngineSceneName(sceneName));
    // Records are keyed by the name exactly as LoadScene got it: "City/Main" and "Main" name the
    // same engine scene but are two records.
    auto it = sceneHandlerDict.find(sceneName);
    if (it == sceneHandlerDict.end()) return;
    // The record is erased before the release, so code run by the release no longer finds it.
    auto handler = std::move(it->second);
    sceneHandlerDict.erase(it);
    if (handler && handler->IsValid()) handler->Release();
}

// Afterwards LoadLuaFile fails until a manifest has been read and the Lua bundle preloaded again.
void ResourceManagerImp_AB::ClearAllResource() {
    m_Manifest.reset();
    if (m_LuaBundleHandler) {
        if (m_LuaBundleHandler->IsValid()) m_LuaBundleHandler->Release();
        m_LuaBundleHandler.reset();
    }
}

}  // namespace QXGame::Resource
