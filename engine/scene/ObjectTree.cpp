/*
 * Builds object trees from JSON, writes them back to JSON and copies existing ones. Loading and
 * copying work in two passes: first every object and component is created as a template, so that
 * no lifecycle hook runs, then the fields are filled in, when references within the tree have
 * something to point to. If either pass fails, the objects created so far are destroyed and the
 * caller gets null. MakeLive comes last, once the tree has its parent: it clears the template
 * flag, sets the scene and starts activation.
 */
#include "engine/scene/ObjectTree.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTape.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

using nlohmann::json;

namespace {

// Bounds the recursion in Build. The root has depth 0, so 65 levels are accepted and the next one
// fails the load.
constexpr int kMaxDepth = 64;

// Fields of a node read leniently: a value of the wrong kind counts as absent.
std::string StringOr(const json& node, const char* key, std::string fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}
bool BoolOr(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// Values such as 1.5 or 3000000000, which an int can not hold, give the fallback.
int IntOr(const json& node, const char* key, int fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_number_integer()) return fallback;
    auto v = it->get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : fallback;
}

// A component whose fields wait for the second pass. The fields pointer leads into the JSON
// document, which must outlive the list.
struct Pending {
    Object* object;
    const json* fields;
};

// Builds a node and its subtree, parents before children. The first fault sets error and returns
// null through every level; created then also holds the half-built objects, so that Load can
// destroy them.
Ref<GameObject> Build(const json& node, Transform* parent, JsonRefContext& refs, std::vector<Pending>& pending, int depth,
                      std::string& error, std::vector<Ref<GameObject>>& created) {
    if (depth > kMaxDepth) {
        error = "object tree nested too deeply";
        return nullptr;
    }
    if (!node.is_object()) {
        error = "object tree node is not an object";
        return nullptr;
    }
    const json* components = nullptr;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            error = "components is not a list";
            return nullptr;
        }
        components = &*it;
    }
    // The kind of transform is fixed when the object is created, so the first component entry is
    // inspected beforehand.
    bool rect = false;
    if (components && !components->empty()) {
        const json& first = (*components)[0];
        if (first.is_object()) rect = StringOr(first, "type", "") == "RectTransform";
    }
    auto go = GameObject::Create(StringOr(node, "name", "GameObject"), rect, true);
    created.push_back(go);
    // Lets ReadFields resolve references by id; if an id is repeated, the later object replaces
    // the earlier one.
    if (auto id = node.find("id"); id != node.end() && id->is_number_integer()) refs.localObjects[id->get<long long>()] = Ref<Object>(go);
    // Runs no hooks, because a template is never active in the hierarchy.
    go->SetActive(BoolOr(node, "active", true));
    go->SetLayer(IntOr(node, "layer", 0));
    if (auto tag = node.find("tag"); tag != node.end() && tag->is_string()) go->SetTag(tag->get<std::string>());
    if (parent) go->GetTransform().SetParent(parent, false);

    if (components) {
        for (size_t i = 0; i < components->size(); ++i) {
            const json& c = (*components)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = "component without a type";
                return nullptr;
            }
            std::string type = c["type"].get<std::string>();
            Component* component = nullptr;
            // Create has already made the transform, so a leading transform entry describes that
            // one instead of adding a second.
            if (i == 0 && (type == "Transform" || type == "RectTransform")) {
                component = &go->GetTransform();
            } else {
                auto added = go->AddComponent(type);
                if (!added) {
                    error = "unknown component type " + type;
                    return nullptr;
                }
                component = added.Get();
            }
            if (auto id = c.find("id"); id != c.end() && id->is_number_integer()) refs.localObjects[id->get<long long>()] = Ref<Object>(component);
            // Only noted here, because a field may refer to an object that comes later in the
            // document.
            if (auto f = c.find("fields"); f != c.end() && f->is_object()) pending.push_back({component, &*f});
        }
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array()) {
            error = "children is not a list";
            return nullptr;
        }
        for (auto& child : *kids)
            if (!Build(child, &go->GetTransform(), refs, pending, depth + 1, error, created)) return nullptr;
    }
    return go;
}

void SetTemplateFlag(GameObject& go, bool value) { go.InternalSetTemplate(value); }

// Numbers an object, then its components, then its children: a root with only a transform takes 1
// and 2, and its first child gets 3. The whole tree is numbered before SaveNode runs, since a
// field may refer to an object that is written later.
void AssignIds(const GameObject& go, JsonRefContext& refs, long long& next) {
    refs.localIds[&go] = ++next;
    for (Component* c : go.Components()) refs.localIds[c] = ++next;
    for (Transform* t : go.GetTransform().Children()) AssignIds(t->GetGameObject(), refs, next);
}

// Writes the keys that Build reads. Components keep their order, so the transform at index 0 comes
// back as the first entry.
json SaveNode(const GameObject& go, JsonRefContext& refs) {
    json node;
    node["name"] = go.GetName();
    node["id"] = refs.localIds[&go];
    node["active"] = go.ActiveSelf();
    node["layer"] = go.GetLayer();
    node["tag"] = go.GetTag();
    json comps = json::array();
    for (Component* c : go.Components()) {
        json fields = WriteFields(*c, &refs);
        // A component's name is that of its object, which the node already holds.
        fields.erase("m_Name");
        comps.push_back({{"type", std::string(c->TypeName())}, {"id", refs.localIds[c]}, {"fields", std::move(fields)}});
    }
    node["components"] = std::move(comps);
    json kids = json::array();
    for (Transform* t : go.GetTransform().Children()) kids.push_back(SaveNode(t->GetGameObject(), refs));
    node["children"] = std::move(kids);
    return node;
}

}  // namespace

Ref<GameObject> ObjectTree::Load(const json& document, const TreeLoadOptions& options, std::string* errorOut) {
    JsonRefContext refs;
    refs.resolveAsset = options.resolveAsset;
    std::vector<Pending> pending;
    std::string error;
    std::vector<Ref<GameObject>> created;
    Ref<GameObject> root;
    // Exceptions from building or reading fields end in the same cleanup as a reported error.
    try {
        root = Build(document, nullptr, refs, pending, 0, error, created);
        if (root)
            for (auto& p : pending) ReadFields(*p.object, *p.fields, &refs);
    } catch (const std::exception& e) {
        root = nullptr;
        error = e.what();
    }
    // Going backwards destroys children before their parents, and Refs that are already dead are
    // skipped.
    if (!root) {
        // Every object built so far goes, also those the document gave no id.
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            if (*it) Object::DestroyImmediate(Ref<Object>(*it));
        Debug::LogError("Can not load object tree: " + error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    // Reference problems are only logged; the tree is still returned.
    for (auto& e : refs.errors) Debug::LogWarning("object tree '" + root->GetName() + "': " + e);
    // Attached before MakeLive, so that the tree takes its parent's scene and the hooks first run
    // with the parent in place.
    if (options.parent) root->GetTransform().SetParent(options.parent, false);
    if (!options.asTemplate) MakeLive(*root);
    return root;
}

// Turns a template tree into a running one.
void ObjectTree::MakeLive(GameObject& root, Scene* target) {
    Transform* parent = root.GetTransform().GetParent();
    bool parentTemplate = parent && parent->GetGameObject().IsTemplate();
    // Below a template parent the tree stays a template and no hooks run.
    if (parentTemplate) return;
    SetTemplateFlag(root, false);
    // The parent's scene takes precedence over target; the active scene is used only when there is
    // neither.
    Scene* scene = parent ? parent->GetGameObject().GetScene() : (target ? target : SceneManager::EnsureActiveScene());
    root.InternalSetScene(scene);
    // Comes last because activation requires both a cleared template flag and a scene.
    root.InternalUpdateActivation();
}

json ObjectTree::Save(const GameObject& root) {
    JsonRefContext refs;
    long long next = 0;
    AssignIds(root, refs, next);
    return SaveNode(root, refs);
}

namespace {
struct CloneState {
    std::unordered_map<const Object*, Ref<Object>> copies;  // original -> its copy
    std::vector<std::pair<Component*, Component*>> pairs;   // components, original and copy
    // In creation order, parents first, for the cleanup in CopyOf.
    std::vector<Ref<GameObject>> created;
    std::string error;
};

// The objects and components of the copy, built as a template (no lifecycle yet).
Ref<GameObject> CloneNode(const GameObject& from, const std::string& name, Transform* parent, CloneState& state) {
    const bool rect = dynamic_cast<const RectTransform*>(&from.GetTransform()) != nullptr;
    auto go = GameObject::Create(name, rect, true);
    state.created.push_back(go);
    go->SetActive(from.ActiveSelf());
    go->SetLayer(from.GetLayer());
    go->SetTag(from.GetTag());
    if (parent) go->GetTransform().SetParent(parent, false);
    // Objects and components are both entered, since a field may refer to either.
    state.copies[&from] = Ref<Object>(go);
    const auto& components = from.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* original = components[i];
        Component* copy = nullptr;
        // The new object already has its transform, so the original's is paired with that one.
        if (i == 0 && dynamic_cast<Transform*>(original)) {
            copy = &go->GetTransform();
        } else {
            // Created by the name of its runtime type, so a component that the registry can not
            // create makes the whole copy fail.
            auto added = go->AddComponent(std::string(original->TypeName()));
            if (!added) {
                state.error = "component " + std::string(original->TypeName()) + " could not be added";
                return nullptr;
            }
            copy = added.Get();
        }
        state.copies[original] = Ref<Object>(copy);
        state.pairs.emplace_back(original, copy);
    }
    for (Transform* t : from.GetTransform().Children())
        if (!CloneNode(t->GetGameObject(), t->GetGameObject().GetName(), &go->GetTransform(), state)) return nullptr;
    return go;
}

// The copy is built as a template, so that it wakes only once it is placed. Fields go
// across by tape once every object exists, so references inside the tree find their copies.
Ref<GameObject> CopyOf(const Ref<GameObject>& original) {
    // A dead or null original throws, whereas a copy that fails later is logged and returns null.
    if (!original) throw std::invalid_argument("Instantiate needs a live object to copy");
    CloneState state;
    Ref<GameObject> root;
    try {
        root = CloneNode(*original, original->GetName() + "(Clone)", nullptr, state);
        // A reference into the copied tree is redirected to the copy; one that leads outside stays
        // as it is, so both trees share that target.
        const FieldTape::MapReference map = [&state](const Ref<Object>& target) {
            auto it = state.copies.find(target.Get());
            return it != state.copies.end() ? it->second : target;
        };
        FieldTape tape;
        for (size_t i = 0; root && i < state.pairs.size(); ++i) {
            auto [from, to] = state.pairs[i];
            tape.Record(*from, {"m_Name"});  // a component's name is its object's
            // One field set that does not play back discards the whole copy, which ends the loop
            // through root.
            if (!tape.Play(*to, map)) {
                state.error = "the fields of " + std::string(from->TypeName()) + " did not copy";
                root = nullptr;
            }
        }
    } catch (const std::exception& e) {
        root = nullptr;
        state.error = e.what();
    }
    if (!root) {
        // Children go before their parents, as in Load.
        for (auto it = state.created.rbegin(); it != state.created.rend(); ++it)
            if (*it) Object::DestroyImmediate(Ref<Object>(*it));
        Debug::LogError("Can not instantiate " + original->GetName() + ": " + state.error);
        return nullptr;
    }
    return root;
}
}  // namespace

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent, bool worldPositionStays) {
    auto copy = CopyOf(original);
    if (!copy) return nullptr;
    if (parent) copy->GetTransform().SetParent(parent, worldPositionStays);
    // The copy is under its parent by now, so hooks that run here find it in place.
    ObjectTree::MakeLive(*copy);
    return copy;
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation, Transform* parent) {
    auto copy = CopyOf(original);
    if (!copy) return nullptr;
    if (parent) copy->GetTransform().SetParent(parent, false);
    // Set after parenting, so that the new parent does not alter them, and before MakeLive, so
    // that hooks already see the final pose.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    ObjectTree::MakeLive(*copy);
    return copy;
}

Ref<Object> InstantiateObject(const Ref<Object>& original) {
    if (!original) throw std::invalid_argument("Instantiate needs a live object to copy");
    // Game objects need the tree copy with their components and children; other objects get a
    // plain copy of their fields through JSON.
    if (auto go = RefCast<GameObject>(original)) return Ref<Object>(Instantiate(go));
    auto copy = TypeRegistry::Get().Create(std::string(original->TypeName()));
    // Null when the registry can not create the type.
    if (!copy) return nullptr;
    Object::Register(copy);
    json fields = WriteFields(*original);
    ReadFields(*copy, fields);
    // Follows ReadFields, so that a name among the copied fields does not replace it.
    copy->SetName(original->GetName() + "(Clone)");
    return Ref<Object>(copy);
}

}  // namespace Engine
