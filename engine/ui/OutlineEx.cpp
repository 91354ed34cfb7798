/*
 * Rebuilds the graphic's mesh with eight shifted, recoloured copies below the original. Changes to
 * colour, width or enabled state call Dirty, which marks the vertices of the Graphic on the same
 * object, so that the mesh is built again and passes through ModifyMesh.
 */
#include "engine/ui/OutlineEx.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(OutlineEx, UIBehaviour)

namespace {
constexpr int kMaxOutlineWidth = 600;
}

void OutlineEx::SetOutlineWidth(int width) {
    OutlineWidth = std::clamp(width, 0, kMaxOutlineWidth);
    Dirty();
}

void OutlineEx::Dirty() {
    // Setters may run before the component is attached to an object.
    if (!HasGameObject()) return;
    if (auto g = GetGameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void OutlineEx::OnEnable() {
    UIBehaviour::OnEnable();
    Dirty();
}

void OutlineEx::OnDisable() {
    UIBehaviour::OnDisable();
    Dirty();
}

void OutlineEx::ModifyMesh(VertexHelper& vh) {
    // Clamped again because Fields can store a width without passing through SetOutlineWidth: 700
    // is drawn as 600.
    int width = std::clamp(OutlineWidth, 0, kMaxOutlineWidth);
    if (!IsActive() || width == 0) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const size_t n = stream.size();
    const float w = static_cast<float>(width);
    const Vector2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w, w}, {w, -w}, {-w, w}, {-w, -w}};
    std::vector<UIVertex> out;
    // Eight copies plus the original: 6 vertices become 54.
    out.reserve(n * 9);
    for (Vector2 o : offsets)
        for (size_t i = 0; i < n; ++i) {
            UIVertex v = stream[i];
            v.position.x += o.x;
            v.position.y += o.y;
            Color c = OutlineColor;
            c.a *= stream[i].color.a;  // a fading label fades its outline with it
            v.color = c;
            out.push_back(v);
        }
    // The outline is drawn first, under the original.
    out.insert(out.end(), stream.begin(), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

void OutlineEx::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("OutlineColor", OutlineColor);
    v.Field("OutlineWidth", OutlineWidth);
}

}  // namespace Engine
