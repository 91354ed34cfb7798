/*
 * Keeps the parent and child links of the object tree and converts between local and world space.
 * Only local values are stored, so world queries walk up the parents and world setters convert
 * back through them. SetParent is where links, scene membership, the template flag and activation
 * change together, and the links must agree in both directions. Positions go through the virtual
 * GetLocalPosition and SetLocalPosition, so a derived class can compute its own.
 */
#include "engine/scene/Transform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Transform, Component)

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) throw std::out_of_range("Transform child out of bounds");
    return m_Children[static_cast<size_t>(index)];
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

void Transform::InternalRemoveChild(Transform* child) {
    auto it = std::find(m_Children.begin(), m_Children.end(), child);
    if (it != m_Children.end()) m_Children.erase(it);
}

void Transform::InternalAppendChild(Transform* child) { m_Children.push_back(child); }

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == parent) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // IsChildOf counts a transform as its own child, so this also rejects parenting to itself.
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    GameObject& go = GetGameObject();
    // The world pose is taken before the links change, since afterwards it would be computed
    // through the new parent.
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    Scene* oldScene = go.GetScene();
    if (m_Parent) {
        m_Parent->InternalRemoveChild(this);
    } else if (oldScene) {
        oldScene->InternalRemoveRoot(&go);
    }
    m_Parent = parent;
    if (parent) {
        parent->InternalAppendChild(this);
        GameObject& pgo = parent->GetGameObject();
        if (go.IsTemplate() != pgo.IsTemplate()) go.InternalSetTemplate(pgo.IsTemplate());
        go.InternalSetScene(pgo.GetScene());
    } else if (go.GetScene()) {
        // Without a parent the object becomes a root of the scene it already belongs to.
        go.GetScene()->InternalAddRoot(&go);
    }
    OnParentChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3::one();
        // World scale 2 under a parent scale of 4 gives 0.5; a zero parent scale keeps the world
        // value instead of dividing.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_LocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so code run by activation sees the final links, scene and pose.
    go.InternalUpdateActivation();
}

int Transform::GetSiblingIndex() const {
    if (m_Parent) {
        auto& c = m_Parent->m_Children;
        return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
    }
    Scene* s = GetGameObject().GetScene();
    // An object missing from the root list gives -1, which is reported as 0.
    return s ? std::max(0, s->InternalRootIndex(&GetGameObject())) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (m_Parent) {
        auto& c = m_Parent->m_Children;
        c.erase(std::find(c.begin(), c.end(), this));
        // The index counts places without this child: A of A, B, C moved to 1 gives B, A, C.
        index = std::clamp(index, 0, static_cast<int>(c.size()));
        c.insert(c.begin() + index, this);
    } else if (Scene* s = GetGameObject().GetScene()) {
        s->InternalMoveRoot(&GetGameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    int count = m_Parent ? m_Parent->GetChildCount() : 0;
    if (!m_Parent)
        if (Scene* s = GetGameObject().GetScene()) count = static_cast<int>(s->GetRootGameObjects().size());
    SetSiblingIndex(count);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Matches direct children only and takes the first of equal names, without trying the
        // others later.
        for (Transform* c : current->m_Children)
            if (c->GetGameObject().GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // A copy, because each SetParent removes the child from m_Children.
    auto kids = m_Children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Vector3 Transform::GetLossyScale() const {
    Vector3 s = m_LocalScale;
    for (Transform* p = m_Parent; p; p = p->m_Parent) s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

Quaternion Transform::GetRotation() const {
    Quaternion q = m_LocalRotation;
    for (Transform* p = m_Parent; p; p = p->m_Parent) q = p->m_LocalRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    m_LocalRotation = m_Parent ? m_Parent->GetRotation().Inverse() * world : world;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in reverse. Without
    // rotation, local 2 with scale 3 and position 10 gives 16, and (16 - 10) / 3 gives 2 back.
    Vector3 p = Vector3::Scale(local, m_LocalScale);
    p = m_LocalRotation * p + GetLocalPosition();
    return m_Parent ? m_Parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    p = m_LocalRotation.Inverse() * (p - GetLocalPosition());
    // A zero scale has no inverse, so that axis becomes 0.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(p.x, m_LocalScale.x), div(p.y, m_LocalScale.y), div(p.z, m_LocalScale.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return GetRotation() * local; }

Vector3 Transform::GetPosition() const { return m_Parent ? m_Parent->TransformPoint(GetLocalPosition()) : GetLocalPosition(); }

void Transform::SetPosition(Vector3 world) { SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(world) : world); }

void Transform::Fields(FieldVisitor& v) {
    v.Field("m_LocalPosition", m_LocalPosition);
    RotationScaleFields(v);
}

void Transform::RotationScaleFields(FieldVisitor& v) {
    Vector3 e = GetLocalEulerAngles();
    Vector3 before = e;
    v.Field("m_LocalEulerAngles", e);
    // Written back only when changed, since a round trip through Euler angles could alter the
    // stored quaternion.
    if (!(e == before)) SetLocalEulerAngles(e);
    v.Field("m_LocalScale", m_LocalScale);
}

void Transform::OnNativeDestroy() {
    if (m_Parent) m_Parent->InternalRemoveChild(this);
    m_Parent = nullptr;
    // Children are cut loose, not destroyed here, so none keeps a pointer to this transform.
    for (Transform* c : m_Children) c->m_Parent = nullptr;
    m_Children.clear();
    Component::OnNativeDestroy();
}

}  // namespace Engine
