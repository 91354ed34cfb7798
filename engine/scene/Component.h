/*
 * Base of whatever can be attached to an object: it keeps a back pointer to its owner and passes
 * name, transform and component lookups on to it. The virtual hooks let subclasses react to
 * activation changes.
 */
#pragma once
// Component: a part of a GameObject.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
    QX_OBJECT("Component")
public:
    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    bool HasGameObject() const { return m_GameObject != nullptr; }
    const std::string& GetName() const;
    void SetName(std::string name) override;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Lifecycle entry points, called by the engine.
    virtual void InternalAttach(GameObject* owner) { m_GameObject = owner; }
    virtual void InternalActivate() {}
    virtual void InternalDeactivate(bool destroying) { (void)destroying; }

protected:
    void OnNativeDestroy() override;

private:
    // Not owned, and null until InternalAttach; GetGameObject and GetTransform dereference it
    // unchecked, so test HasGameObject first.
    GameObject* m_GameObject = nullptr;
};

}  // namespace Engine
