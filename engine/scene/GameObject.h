/*
 * Keeps an object's components in one ordered list and answers typed queries on it with
 * dynamic_cast, on the object itself, down through its child transforms or up through its parents.
 * A query for a single component returns the first match in list order. The object's own switch is
 * stored apart from its computed activity, which the downward searches use to leave out inactive
 * objects. Component's query templates are defined at the end, because they need the complete
 * GameObject.
 */
#pragma once
// GameObject: a named node of the scene with components. Its first component is its
// Transform (a RectTransform for UI). A template (object template loaded as an asset)
// belongs to no scene and runs no lifecycle.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
    QX_OBJECT("GameObject")
public:
    // Leaves the object without a transform or a scene; Create supplies both, and GetTransform and
    // the downward searches rely on the transform.
    GameObject() = default;

    // A new object in the active scene (or a template when asTemplate).
    static Ref<GameObject> Create(std::string name = "GameObject", bool rectTransform = false, bool asTemplate = false);
    static Ref<GameObject> Find(const std::string& nameOrPath);

    Transform& GetTransform() const { return *m_Transform; }
    Scene* GetScene() const { return m_Scene; }
    bool IsTemplate() const { return m_Template; }
    bool IsDontDestroyOnLoad() const;
    void MarkDontDestroyOnLoad();

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Follows from InternalUpdateActivation: SetActive(true) under an inactive parent leaves this
    // false.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool value);
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }

    // Builds T directly instead of going through the type registry, then attaches it like any
    // other component.
    template <class T>
    Ref<T> AddComponent() {
        auto p = std::make_shared<T>();
        // Comes before AttachComponent, which on an active object calls InternalActivate straight
        // away.
        T::InternalConstructedAs(*p);
        AttachComponent(p);
        return Ref<T>(p);
    }
    // Adds a component of a registered type by name; null when the name is unknown or not a component.
    Ref<Component> AddComponent(const std::string& typeName);
    void AttachComponent(const std::shared_ptr<Component>& component);

    // Matches T and types derived from it, ignores whether the object is active, and returns null
    // when nothing matches.
    template <class T>
    Ref<T> GetComponent() const {
        for (Component* c : m_Components)
            if (auto* t = dynamic_cast<T*>(c)) return Ref<T>(t);
        return nullptr;
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (Component* c : m_Components)
            if (auto* t = dynamic_cast<T*>(c)) out.emplace_back(t);
        return out;
    }
    // Searches depth first: this object, then the whole subtree of each child in order. With
    // includeInactive false, components on inactive objects are passed over.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_ActiveInHierarchy)
            if (auto r = GetComponent<T>()) return r;
        for (Transform* child : m_Transform->Children())
            if (auto r = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return r;
        return nullptr;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object, so its own component wins over a parent's; activity plays no part.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Transform* t = m_Transform; t; t = t->GetParent())
            if (auto r = t->GetGameObject().GetComponent<T>()) return r;
        return nullptr;
    }
    // The live list, not a copy: attaching or destroying a component while iterating over it
    // invalidates the iterators.
    const std::vector<Component*>& Components() const { return m_Components; }

    void Fields(FieldVisitor& v) override;

    // Engine internals.
    void InternalSetScene(Scene* scene);
    void InternalSetTemplate(bool t);
    // Only unlinks the component from the list; it does not destroy it.
    void InternalRemoveComponent(Component* c);
    // Recomputes active-in-hierarchy below this object and runs the hooks that changes trigger.
    void InternalUpdateActivation();

protected:
    void OnNativeDestroy() override;

private:
    // Appends an object's own matches before those of its children.
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
        // Objects below an inactive one are inactive too, so the whole branch can be skipped.
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (Component* c : m_Components)
            if (auto* t = dynamic_cast<T*>(c)) out.emplace_back(t);
        for (Transform* child : m_Transform->Children()) child->GetGameObject().CollectInChildren<T>(out, includeInactive);
    }
    bool ParentActive() const;

    // Raw pointers that own nothing; a component takes itself out when it is destroyed. The
    // object's own transform sits at index 0.
    std::vector<Component*> m_Components;
    Transform* m_Transform = nullptr;
    Scene* m_Scene = nullptr;
    bool m_ActiveSelf = true;
    // Starts false, so that the first activation counts as a change and runs the hooks.
    bool m_ActiveInHierarchy = false;
    bool m_Template = false;
    int m_Layer = 0;
    std::string m_Tag = "Untagged";
};

// These three need an attached component, since the owner is dereferenced unchecked.
template <class T>
Ref<T> Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const { return m_GameObject->GetComponentInChildren<T>(includeInactive); }
template <class T>
Ref<T> Component::GetComponentInParent() const { return m_GameObject->GetComponentInParent<T>(); }

}  // namespace Engine
