// Object template and scene documents: any bytes must load as a tree or fail cleanly.
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    if (!Engine::ParseJsonLimited(text, doc)) return 0;

    Engine::TreeLoadOptions templateLoad;
    templateLoad.asTemplate = true;
    if (auto root = Engine::ObjectTree::Load(doc, templateLoad)) {
        auto copy = Engine::Instantiate(root);
        Engine::Object::DestroyImmediate(copy);
        Engine::Object::DestroyImmediate(root);
    }
    // The same document as a scene description.
    Engine::SceneManager::RegisterSceneSource("fuzz", [&doc] { return doc; });
    Engine::SceneManager::LoadScene("fuzz");
    Engine::SceneManager::Reset();
    Engine::ObjectRegistry::Get().DestroyAll();
    return 0;
}
