/*
 * Adds a shadow for each sign combination of the effect distance and rebuilds the mesh from the
 * result.
 */
#include "engine/ui/Outline.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Outline, Shadow)

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    size_t n = stream.size();
    float x = m_EffectDistance.x, y = m_EffectDistance.y;
    ApplyShadow(stream, 0, n, x, y);
    ApplyShadow(stream, 0, n, x, -y);
    ApplyShadow(stream, 0, n, -x, y);
    ApplyShadow(stream, 0, n, -x, -y);
    // Moves the first n vertices to the end, where they are drawn last.
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace Engine
