#pragma once
// Transform: place in the hierarchy and position, rotation and scale.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class Transform : public Component {
    QX_OBJECT("Transform")
public:
    Transform* GetParent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot();
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* parent) const;
    void DetachChildren();

    virtual Vector3 GetLocalPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
    Quaternion GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { m_LocalRotation = q; }
    Vector3 GetLocalEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); }
    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    Vector3 GetEulerAngles() const { return GetRotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 GetLossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    void Translate(Vector3 delta) { SetLocalPosition(GetLocalPosition() + delta); }
    void Rotate(Vector3 euler) { m_LocalRotation = m_LocalRotation * Quaternion::Euler(euler); }

    void Fields(FieldVisitor& v) override;

    void InternalRemoveChild(Transform* child);
    void InternalAppendChild(Transform* child);

protected:
    void OnNativeDestroy() override;
    void RotationScaleFields(FieldVisitor& v);
    // Called after the parent changed, so rectangle layouts can recompute.
    virtual void OnParentChanged() {}

private:
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
};

}  // namespace Engine
