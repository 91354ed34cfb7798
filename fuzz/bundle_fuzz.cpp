// The engine bundle format: any bytes load as a bundle or as no bundle, and every
// asset of a loaded one can be built, listed and unloaded.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto bundle = Engine::AssetBundle::LoadFromMemory(bytes)) {
        for (auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAssetWithSubAssets(name);
        (void)bundle->LoadAllAssets();
        if (auto manifest = bundle->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest"))
            for (auto& b : manifest->GetAllAssetBundles()) (void)manifest->GetAllDependencies(b);
        for (auto& scene : bundle->GetAllScenePaths()) (void)scene;
        bundle->Unload(true);
    }
    Engine::SceneManager::Reset();
    Engine::ObjectRegistry::Get().DestroyAll();
    return 0;
}
