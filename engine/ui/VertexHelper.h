#pragma once
// Builds a UI mesh: vertices plus triangle indices. Mesh effects read and rewrite it
// as a triangle stream (three vertices per triangle).
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine {

class VertexHelper {
public:
    void Clear() { m_Vertices.clear(); m_Indices.clear(); }
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = m_Vertices.at(static_cast<size_t>(index)); }
    void SetUIVertex(const UIVertex& vertex, int index) { m_Vertices.at(static_cast<size_t>(index)) = vertex; }

    void AddVert(Vector3 position, Color color, Vector2 uv0);
    void AddVert(const UIVertex& v) { m_Vertices.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four vertices in order bottom-left, top-left, top-right, bottom-right (or any winding of a quad).
    void AddUIVertexQuad(const UIVertex quad[4]);
    // Replaces nothing: appends triangles, three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The mesh as a triangle list.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace Engine
