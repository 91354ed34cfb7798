// Scene and object template entries inside a downloaded bundle: any payload loads as a
// scene or a template, or fails with an error; deep nesting never exhausts the stack.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string payload(reinterpret_cast<const char*>(data), size);
    Engine::BundleWriter writer;
    writer.Add(Engine::BundleEntryType::Scene, "Assets/Scenes/Fuzz.scene", payload);
    writer.Add(Engine::BundleEntryType::GameObject, "Assets/Prefab/Fuzz.prefab", payload);
    if (auto bundle = Engine::AssetBundle::LoadFromMemory(writer.Build())) {
        Engine::SceneManager::LoadScene("Fuzz");
        if (auto prefab = bundle->LoadAsset<Engine::GameObject>("Assets/Prefab/Fuzz.prefab")) Engine::Object::DestroyImmediate(Engine::Instantiate(prefab));
        bundle->Unload(true);
    }
    Engine::SceneManager::Reset();
    Engine::ObjectRegistry::Get().DestroyAll();
    return 0;
}
