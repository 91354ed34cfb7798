/*
 * Doubles a graphic's triangle stream during the mesh rebuild, with the recoloured, shifted copy
 * placed ahead of the original. Changing a setting or the enabled state does not touch the mesh;
 * it marks the graphic's vertices dirty, and ModifyMesh does the work on the next rebuild.
 */
#include "engine/ui/Shadow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Shadow, UIBehaviour)

namespace {
constexpr float kMaxEffectDistance = 600;
}

void Shadow::SetEffectDistance(Vector2 d) {
    // Each axis is limited on its own: (1000, -5) becomes (600, -5).
    d.x = std::clamp(d.x, -kMaxEffectDistance, kMaxEffectDistance);
    d.y = std::clamp(d.y, -kMaxEffectDistance, kMaxEffectDistance);
    m_EffectDistance = d;
    Dirty();
}

void Shadow::Dirty() {
    if (!HasGameObject()) return;
    if (auto g = GetGameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::OnEnable() {
    UIBehaviour::OnEnable();
    Dirty();
}
void Shadow::OnDisable() {
    UIBehaviour::OnDisable();
    Dirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const {
    for (size_t i = start; i < end; ++i) {
        // The vertex is copied out first because push_back may reallocate the vector. For the same
        // reason the loop uses indices and a fixed end, not iterators.
        UIVertex v = verts[i];
        v.position.x += x;
        v.position.y += y;
        Color c = m_EffectColor;
        if (m_UseGraphicAlpha) c.a *= verts[i].color.a;
        v.color = c;
        verts.push_back(v);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    size_t n = stream.size();
    ApplyShadow(stream, 0, n, m_EffectDistance.x, m_EffectDistance.y);
    // The shadow is drawn first, under the original.
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void Shadow::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_EffectColor", m_EffectColor);
    v.Field("m_EffectDistance", m_EffectDistance);
    v.Field("m_UseGraphicAlpha", m_UseGraphicAlpha);
}

}  // namespace Engine
