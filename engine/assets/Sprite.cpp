/*
 * Builds sprites from a texture region and converts that region from pixels to texture
 * coordinates, with or without its border.
 */
#include "engine/assets/Sprite.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(Sprite, Object)

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    auto s = Object::Create<Sprite>();
    s->m_Texture = std::move(texture);
    s->m_Rect = rect;
    s->m_Pivot = pivot;
    s->m_PixelsPerUnit = pixelsPerUnit;
    s->m_Border = border;
    return s;
}

namespace {
Vector4 Normalised(const Texture2D* t, float x0, float y0, float x1, float y1) {
    // A missing or zero size divides by 1, which avoids a division by zero.
    float w = t && t->Width() > 0 ? static_cast<float>(t->Width()) : 1, h = t && t->Height() > 0 ? static_cast<float>(t->Height()) : 1;
    return {x0 / w, y0 / h, x1 / w, y1 / h};
}
}  // namespace

Vector4 Sprite::OuterUV() const {
    Texture2D* t = m_Texture.Get();
    if (!t) return {0, 0, 1, 1};
    return Normalised(t, m_Rect.x, m_Rect.y, m_Rect.xMax(), m_Rect.yMax());
}

// In a texture 200 wide, a rectangle from 20 to 120 with a left border of 10 and a right one of 30
// gives 0.1 to 0.6 outside and 0.15 to 0.45 inside.
Vector4 Sprite::InnerUV() const {
    Texture2D* t = m_Texture.Get();
    if (!t) return {0, 0, 1, 1};
    return Normalised(t, m_Rect.x + m_Border.x, m_Rect.y + m_Border.y, m_Rect.xMax() - m_Border.z, m_Rect.yMax() - m_Border.w);
}

void Sprite::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Texture", m_Texture);
    v.Field("m_Rect", m_Rect);
    v.Field("m_Pivot", m_Pivot);
    v.Field("m_PixelsPerUnit", m_PixelsPerUnit);
    v.Field("m_Border", m_Border);
}

}  // namespace Engine
