#pragma once
// RectMask2D: clips the maskable graphics below it to its rectangle (minus padding:
// left, bottom, right, top), both what is drawn and what pointer hits reach.
// Masks nest: a graphic is clipped to the overlap of all masks above it.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    QX_OBJECT("RectMask2D")
public:
    Vector4 GetPadding() const { return m_Padding; }
    void SetPadding(Vector4 p) { m_Padding = p; }
    // The clipping rectangle in the mask's own rectangle units.
    Rect ClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;
    void Fields(FieldVisitor& v) override;

private:
    Vector4 m_Padding;
};

}  // namespace Engine
