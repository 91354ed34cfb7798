/*
 * Creates and finds objects, and carries scene, template flag and activity down the transform
 * tree. Activity is computed rather than set: InternalUpdateActivation derives it from the scene,
 * the template flag, the object's own switch and the parent, runs the component hooks and then
 * visits the children. Changing the scene or the template flag alone leaves the activity as it was
 * until that method runs. Destruction works from the leaves up and takes the transform last.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_ROOT_TYPE(GameObject)

Ref<GameObject> GameObject::Create(std::string name, bool rectTransform, bool asTemplate) {
    auto go = std::make_shared<GameObject>();
    go->SetName(std::move(name));
    go->m_Template = asTemplate;
    Object::Register(go);
    std::shared_ptr<Transform> t = rectTransform ? std::make_shared<RectTransform>() : std::make_shared<Transform>();
    go->AttachComponent(t);
    // The transform must be attached by now, because InternalSetScene lists an object as a root
    // only if it has one.
    if (!asTemplate) go->InternalSetScene(SceneManager::EnsureActiveScene());
    // Activity starts out false, so a scene object gets its first activation here, while a
    // template stays inactive.
    go->InternalUpdateActivation();
    return Ref<GameObject>(go);
}

// Returns only active objects. The path is split at its first slash: "UI/Panel/Ok" gives "UI" for
// the root and "Panel/Ok" for the lookup below it. With a trailing slash, as in "UI/", the rest is
// empty and the search is the one for a bare name.
Ref<GameObject> GameObject::Find(const std::string& nameOrPath) {
    std::string first = nameOrPath, rest;
    if (auto slash = nameOrPath.find('/'); slash != std::string::npos) {
        first = nameOrPath.substr(0, slash);
        rest = nameOrPath.substr(slash + 1);
    }
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
            if (rest.empty()) {
                if (root->ActiveInHierarchy() && root->GetName() == first) return Ref<GameObject>(root);
                continue;
            }
            if (root->GetName() != first) continue;
            // A root without an active match does not end the search, since another root of the
            // same name may hold the path.
            if (Transform* t = root->GetTransform().Find(rest); t && t->GetGameObject().ActiveInHierarchy())
                return Ref<GameObject>(&t->GetGameObject());
        }
    }
    // A bare name also matches active objects below the roots.
    if (rest.empty())
        for (auto& go : Object::FindObjectsOfType<GameObject>())
            if (go->ActiveInHierarchy() && go->GetName() == first) return go;
    return nullptr;
}

bool GameObject::IsDontDestroyOnLoad() const { return m_Scene && m_Scene == SceneManager::DontDestroyOnLoadScene(); }

void GameObject::MarkDontDestroyOnLoad() {
    // Only roots move; a child goes with its root.
    GameObject* root = &m_Transform->GetRoot()->GetGameObject();
    if (root->m_Template) return;
    root->InternalSetScene(SceneManager::DontDestroyOnLoadScene());
}

void GameObject::InternalSetScene(Scene* scene) {
    if (m_Scene == scene) return;
    bool isRoot = m_Transform && !m_Transform->GetParent();
    // Scenes list only roots, so a root leaves the old list before m_Scene changes and enters the
    // new one after; children just take over the pointer.
    if (m_Scene && isRoot) m_Scene->InternalRemoveRoot(this);
    m_Scene = scene;
    if (m_Scene && isRoot) m_Scene->InternalAddRoot(this);
    if (m_Transform)
        for (Transform* child : m_Transform->Children()) child->GetGameObject().InternalSetScene(scene);
}

void GameObject::InternalSetTemplate(bool t) {
    m_Template = t;
    if (m_Transform)
        for (Transform* child : m_Transform->Children()) child->GetGameObject().InternalSetTemplate(t);
}

Ref<Component> GameObject::AddComponent(const std::string& typeName) {
    auto& reg = TypeRegistry::Get();
    // Rejects unknown names and types that are not components before anything is created.
    if (!reg.IsA(typeName, "Component")) return nullptr;
    auto obj = std::dynamic_pointer_cast<Component>(reg.Create(typeName));
    if (!obj) return nullptr;
    AttachComponent(obj);
    return Ref<Component>(obj);
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& component) {
    // Registers a component that has no ID yet or whose ID the registry does not find, so one
    // already registered is not registered again.
    if (!component->GetInstanceID() || !ObjectRegistry::Get().Find(component->GetInstanceID())) Object::Register(component);
    component->InternalAttach(this);
    // The first transform becomes the object's own and takes the front slot, whatever was attached
    // before. It returns without the activation hook; a later transform is treated like other
    // components.
    if (auto* t = dynamic_cast<Transform*>(component.get()); t && !m_Transform) {
        m_Transform = t;
        m_Components.insert(m_Components.begin(), component.get());
        return;
    }
    m_Components.push_back(component.get());
    // On an inactive object the hook waits for InternalUpdateActivation.
    if (m_ActiveInHierarchy) component->InternalActivate();
}

void GameObject::InternalRemoveComponent(Component* c) {
    auto it = std::find(m_Components.begin(), m_Components.end(), c);
    if (it != m_Components.end()) m_Components.erase(it);
    // Once the object counts as destroyed, the pointer is left for OnNativeDestroy to clear.
    if (c == m_Transform && !IsDestroyed()) m_Transform = nullptr;
}

bool GameObject::ParentActive() const {
    Transform* p = m_Transform ? m_Transform->GetParent() : nullptr;
    // A missing parent counts as active, so a root depends only on its own state.
    return !p || p->GetGameObject().m_ActiveInHierarchy;
}

void GameObject::SetActive(bool value) {
    if (m_ActiveSelf == value) return;
    m_ActiveSelf = value;
    InternalUpdateActivation();
}

void GameObject::InternalUpdateActivation() {
    if (IsDestroyed()) return;
    // For example, an object switched on under an inactive parent gets false here and keeps
    // m_ActiveSelf, so it comes back with its parent.
    bool should = !m_Template && m_Scene && m_ActiveSelf && ParentActive();
    // With no change here, nothing below can change because of this object, so the walk stops.
    if (should == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = should;
    auto components = m_Components;
    // Hooks may add, remove or destroy components, so the loops run over a snapshot, and the Refs
    // show which entries are still alive.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    if (should) {
        // The flag is tested again for each component, because an earlier hook may have switched
        // the object off.
        for (auto& c : refs)
            if (c && m_ActiveInHierarchy) c->InternalActivate();
    } else {
        for (auto& c : refs)
            if (c) c->InternalDeactivate(false);
    }
    if (!m_Transform) return;
    auto children = m_Transform->Children();
    // The children are snapshotted for the same reason.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : children) kids.emplace_back(&t->GetGameObject());
    for (auto& k : kids)
        if (k) k->InternalUpdateActivation();
}

void GameObject::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_IsActive", m_ActiveSelf);
    v.Field("m_Layer", m_Layer);
    v.Field("m_Tag", m_Tag);
}

void GameObject::OnNativeDestroy() {
    auto& reg = ObjectRegistry::Get();
    // Children first, then this object's components, the transform last.
    if (m_Transform) {
        // Collected first, because destroying a child may change the list being walked.
        std::vector<Ref<GameObject>> kids;
        for (Transform* t : m_Transform->Children()) kids.emplace_back(&t->GetGameObject());
        for (auto& k : kids)
            if (Object* o = k.Get()) reg.DestroyNow(o);
    }
    // Component::OnNativeDestroy erases its entry from m_Components, so this loop needs its own
    // list too.
    std::vector<Ref<Component>> comps;
    for (Component* c : m_Components)
        if (c != m_Transform) comps.emplace_back(c);
    for (auto& c : comps)
        if (Object* o = c.Get()) reg.DestroyNow(o);
    m_ActiveInHierarchy = false;
    if (m_Transform) {
        // Needs the transform to tell whether this is a root, so it comes before the transform
        // goes.
        if (m_Scene && !m_Transform->GetParent()) m_Scene->InternalRemoveRoot(this);
        Transform* t = m_Transform;
        reg.DestroyNow(t);
        m_Transform = nullptr;
    }
    m_Components.clear();
    m_Scene = nullptr;
}

}  // namespace Engine
