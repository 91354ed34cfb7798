/*
 * Computes the padded clipping rectangle and tests pointer positions against it in the mask's
 * local units.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

QX_REGISTER_TYPE(RectMask2D, UIBehaviour)

Rect RectMask2D::ClipRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    // Padding moves each edge inwards: a rectangle from 0 to 100 with x = 10 and z = 20 clips to
    // 10..80 across.
    return Rect::MinMaxRect(r.xMin() + m_Padding.x, r.yMin() + m_Padding.y, r.xMax() - m_Padding.z, r.yMax() - m_Padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const {
    RectTransform* rt = GetRectTransform();
    // Without a rectangle there is nothing to clip to, so hits pass.
    if (!rt) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    Rect clip = ClipRect();
    return local.x >= clip.xMin() && local.x <= clip.xMax() && local.y >= clip.yMin() && local.y <= clip.yMax();
}

void RectMask2D::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_Padding", m_Padding);
}

}  // namespace Engine
