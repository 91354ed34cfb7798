/*
 * Collects vertices and the indices that join them into triangles. Shapes are appended behind what
 * is already there, so their indices start at the current vertex count.
 */
#include "engine/ui/VertexHelper.h"

#include <stdexcept>

namespace Engine {

void VertexHelper::AddVert(Vector3 position, Color color, Vector2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    m_Vertices.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    int n = CurrentVertCount();
    // Tested before the first push, so a rejected triangle leaves the indices unchanged.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) throw std::out_of_range("triangle index beyond the vertices");
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int start = CurrentVertCount();
    for (int i = 0; i < 4; ++i) m_Vertices.push_back(quad[i]);
    // Splits the quad along the diagonal from its first to its third corner: with start = 4 the
    // triangles are 4, 5, 6 and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Leftover vertices that make no full triangle are dropped: of 8, the first 6 are used.
    size_t whole = stream.size() - stream.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        m_Indices.push_back(CurrentVertCount());
        m_Vertices.push_back(stream[i]);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_Indices.size());
    for (int i : m_Indices) stream.push_back(m_Vertices[static_cast<size_t>(i)]);
}

}  // namespace Engine
