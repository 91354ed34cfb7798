/*
 * Computes a rectangle's size and position on demand from its anchors, pivot and size delta;
 * nothing derived is stored. ParentRect asks the parent for GetRect, which asks its own parent in
 * turn, so a query climbs until a parent is not a RectTransform. The setters work back to the
 * stored values and end in Changed.
 */
#include "engine/scene/RectTransform.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(RectTransform, Transform)

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(GetParent())) return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    Rect pr = ParentRect();
    // With a parent 800 wide, anchors 0 and 1 and a delta of -20, the width is 780; with pivot 0.5
    // the rectangle then starts at x = -390.
    Vector2 size{pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x, pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::GetLocalPosition() const {
    Rect pr = ParentRect();
    float ax = m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x;
    float ay = m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y;
    return {pr.x + pr.width * ax + m_AnchoredPosition.x, pr.y + pr.height * ay + m_AnchoredPosition.y, m_Z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 current = GetLocalPosition();
    m_AnchoredPosition += Vector2{p.x - current.x, p.y - current.y};
    m_Z = p.z;
    Changed();
}

Vector2 RectTransform::GetOffsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }
Vector2 RectTransform::GetOffsetMax() const { return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one() - m_Pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower corner and keeps the upper one: with size 100, pivot 0.5 and position 0,
    // going from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
    Vector2 offset = v - GetOffsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Vector2::Scale(offset, Vector2::one() - m_Pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - GetOffsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += Vector2::Scale(offset, m_Pivot);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (axis == 0) m_SizeDelta.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::Fields(FieldVisitor& v) {
    // m_LocalPosition is not visited, since the position here is derived from the anchors.
    RotationScaleFields(v);
    v.Field("m_LocalPositionZ", m_Z);
    v.Field("m_AnchorMin", m_AnchorMin);
    v.Field("m_AnchorMax", m_AnchorMax);
    v.Field("m_AnchoredPosition", m_AnchoredPosition);
    v.Field("m_SizeDelta", m_SizeDelta);
    v.Field("m_Pivot", m_Pivot);
    // The visitor may have written any field, so the revision rises even after a pass that only
    // reads.
    Changed();
}

}  // namespace Engine
