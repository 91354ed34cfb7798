#pragma once
// RectTransform: a rectangle placed by anchors inside its parent's rectangle.
//   size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect          = (-pivot * size, size), in local space
//   localPosition = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
#include "engine/scene/Transform.h"

namespace Engine {

class RectTransform : public Transform {
    QX_OBJECT("RectTransform")
public:
    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v) { m_AnchorMin = v; Changed(); }
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v) { m_AnchorMax = v; Changed(); }
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 v) { m_Pivot = v; Changed(); }
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v) { m_SizeDelta = v; Changed(); }
    Vector2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; Changed(); }
    Vector3 GetAnchoredPosition3D() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y, m_Z}; }
    void SetAnchoredPosition3D(Vector3 v) { m_AnchoredPosition = v.xy(); m_Z = v.z; Changed(); }
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);

    Rect GetRect() const;
    // The parent's rectangle in the parent's local space (zero when the parent has none).
    Rect ParentRect() const;
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;

    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    void Fields(FieldVisitor& v) override;

    // Bumped on every change of this rectangle; layout code can cache against it.
    unsigned Revision() const { return m_Revision; }

private:
    void Changed() { ++m_Revision; }
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_AnchoredPosition;
    float m_Z = 0;
    unsigned m_Revision = 0;
};

}  // namespace Engine
