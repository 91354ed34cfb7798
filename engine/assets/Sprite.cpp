#include "engine/assets/Sprite.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(Sprite, Object)

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = Object::Create<Sprite>();
    s->m_Texture = std::move(texture);
    s->m_Rect = rect;
    s->m_Pivot = pivot;
    s->m_PixelsPerUnit = pixelsPerUnit;
    return s;
}

void Sprite::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Texture", m_Texture);
    v.Field("m_Rect", m_Rect);
    v.Field("m_Pivot", m_Pivot);
    v.Field("m_PixelsPerUnit", m_PixelsPerUnit);
}

}  // namespace Engine
