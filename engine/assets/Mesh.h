#pragma once
// A mesh: vertex positions with optional normals, texture coordinates and colours (one
// per vertex when present), and triangle lists, one per sub-mesh (a renderer draws
// sub-mesh i with its material i). The bounds follow the positions.
//
//   auto quad = Engine::Object::Create<Engine::Mesh>();
//   quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
//   quad->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
//   quad->SetTriangles({0, 1, 2, 2, 3, 0});
#include "engine/core/Bounds.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class Mesh : public Object {
    QX_OBJECT("Mesh")
public:
    // What a mesh may hold; larger content is refused where it enters (content tool, bundle reader).
    static constexpr size_t kMaxVertices = 1u << 20;
    static constexpr size_t kMaxIndices = 3u << 20;
    static constexpr size_t kMaxSubMeshes = 64;

    struct SubMesh {
        std::vector<int> triangles;
        void Fields(FieldVisitor& v) { v.Field("m_Triangles", triangles); }
    };

    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
    const std::vector<Vector3>& GetNormals() const { return m_Normals; }
    void SetNormals(std::vector<Vector3> normals) { m_Normals = std::move(normals); }
    const std::vector<Vector2>& GetUVs() const { return m_UV; }
    void SetUVs(std::vector<Vector2> uvs) { m_UV = std::move(uvs); }
    const std::vector<Color>& GetColors() const { return m_Colors; }
    void SetColors(std::vector<Color> colors) { m_Colors = std::move(colors); }

    int SubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    // Adds empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    // The triangles of a sub-mesh (three indices each); empty for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    // Sets a sub-mesh's triangles, adding sub-meshes up to it.
    void SetTriangles(std::vector<int> triangles, int subMesh = 0);

    const Bounds& GetBounds() const { return m_Bounds; }
    void RecalculateBounds();

    // True when the mesh is drawable as it stands: per-vertex lists as long as the
    // positions, whole triangles, indices inside the vertices, finite numbers, within
    // the limits above. Otherwise false with the first fault in `why`.
    bool Check(std::string* why = nullptr) const;
    // Empties the mesh.
    void Clear();

    void Fields(FieldVisitor& v) override;

private:
    std::vector<Vector3> m_Vertices;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_UV;
    std::vector<Color> m_Colors;
    std::vector<SubMesh> m_SubMeshes;
    Bounds m_Bounds;
};

}  // namespace Engine
