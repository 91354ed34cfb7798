/*
 * Works out a sprite's size in world units and passes the renderer's fields to a visitor after
 * those of its base.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(SpriteRenderer, Renderer)

Vector2 SpriteRenderer::GetSize() const {
    Sprite* s = m_Sprite.Get();
    // Keeps the divisions below off a zero scale; 200 pixels at 100 per unit give 2.
    if (!s || s->PixelsPerUnit() <= 0) return {};
    return {s->GetRect().width / s->PixelsPerUnit(), s->GetRect().height / s->PixelsPerUnit()};
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("m_Sprite", m_Sprite);
    v.Field("m_Color", m_Color);
    v.Field("m_FlipX", m_FlipX);
    v.Field("m_FlipY", m_FlipY);
}

}  // namespace Engine
