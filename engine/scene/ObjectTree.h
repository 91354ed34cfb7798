#pragma once
// Object trees as JSON documents (object templates and scene contents), and
// Instantiate, which copies a live tree field by field without a document.
//   {"name": "Root", "active": true, "layer": 0, "id": 1,
//    "components": [{"type": "RectTransform", "id": 2, "fields": {...}}, ...],
//    "children": [ ...same shape... ]}
#include "engine/core/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Engine {

struct TreeLoadOptions {
    bool asTemplate = false;  // templates belong to no scene and run no lifecycle
    Transform* parent = nullptr;
    std::function<Ref<Object>(const std::string& name, const std::string& type)> resolveAsset;
};

class ObjectTree {
public:
    // Null with errors in the log when the document is not a valid tree.
    static Ref<GameObject> Load(const nlohmann::json& document, const TreeLoadOptions& options, std::string* error = nullptr);
    static nlohmann::json Save(const GameObject& root);
    // Makes a template or an existing tree live: scene, activation and lifecycle.
    static void MakeLive(GameObject& root, Scene* scene = nullptr);
};

// A deep copy; references to objects inside the copied tree point to the copies.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent = nullptr, bool worldPositionStays = false);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// A copy of a component's whole object; returns the matching component of the copy.
template <class T>
Ref<T> InstantiateComponent(const Ref<T>& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject& go = original->GetGameObject();
    auto copy = Instantiate(Ref<GameObject>(&go), parent, worldPositionStays);
    if (!copy) return nullptr;
    auto all = go.GetComponents<T>();
    auto mine = copy->GetComponents<T>();
    for (size_t i = 0; i < all.size() && i < mine.size(); ++i)
        if (all[i] == original) return mine[i];
    return nullptr;
}
// A copy of a non-scene object (material, settings asset) through its fields.
Ref<Object> InstantiateObject(const Ref<Object>& original);

}  // namespace Engine
