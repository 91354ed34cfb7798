/*
 * Holds mesh geometry and judges whether it can be drawn. Setters accept lists of any length and
 * content, so a mesh may be inconsistent while it is being built; Check is the step that compares
 * the lists with each other and with the limits. Only setting the vertices refreshes the bounds.
 */
#include "engine/assets/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(Mesh, Object)

void Mesh::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Vertices", m_Vertices);
    v.Field("m_Normals", m_Normals);
    v.Field("m_UV", m_UV);
    v.Field("m_Colors", m_Colors);
    v.Field("m_SubMeshes", m_SubMeshes);
    v.Field("m_Bounds", m_Bounds);
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_Vertices = std::move(vertices);
    RecalculateBounds();
}

// A negative count is treated as 0, since casting it to size_t would ask for an enormous list.
void Mesh::SetSubMeshCount(int count) { m_SubMeshes.resize(static_cast<size_t>(std::max(0, count))); }

// The result refers into the mesh, so changing the sub-mesh count or clearing the mesh can leave
// it dangling. The static empty list gives a bad number something lasting to refer to.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> kNone;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return kNone;
    return m_SubMeshes[static_cast<size_t>(subMesh)].triangles;
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) return;
    // Setting sub-mesh 2 of an empty mesh makes three, with 0 and 1 left without triangles.
    if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
    m_SubMeshes[static_cast<size_t>(subMesh)].triangles = std::move(triangles);
}

void Mesh::RecalculateBounds() {
    m_Bounds = {};
    if (m_Vertices.empty()) return;
    // Starting from a real vertex keeps the box tight, as growing the default box would also keep
    // whatever that one covers. A mesh without vertices keeps the default box.
    m_Bounds.SetMinMax(m_Vertices.front(), m_Vertices.front());
    for (const Vector3& p : m_Vertices) m_Bounds.Encapsulate(p);
}

void Mesh::Clear() {
    m_Vertices.clear();
    m_Normals.clear();
    m_UV.clear();
    m_Colors.clear();
    m_SubMeshes.clear();
    m_Bounds = {};
}

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return Finite(v.x) && Finite(v.y); }
bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(Color c) { return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a); }

// Stops at the first bad element and names it by its position, so the caller can return false
// without writing a message of its own.
template <class T>
bool AllFinite(const std::vector<T>& list, const char* what, std::string* why) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!Finite(list[i])) {
            if (why) *why = std::string(what) + " " + std::to_string(i) + " is not a finite number";
            return false;
        }
    return true;
}
}  // namespace

// Tests run from cheap to costly: list lengths come before the scans over elements, and the first
// failure ends the check. An empty mesh passes.
bool Mesh::Check(std::string* why) const {
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const size_t n = m_Vertices.size();
    if (n > kMaxVertices) return fail(std::to_string(n) + " vertices are more than the " + std::to_string(kMaxVertices) + " a mesh may have");
    // An empty list means the attribute is absent, which is allowed; a partly filled one is not.
    auto sameCount = [&](size_t count) { return count == 0 || count == n; };
    if (!sameCount(m_Normals.size()))
        return fail(std::to_string(m_Normals.size()) + " normals for " + std::to_string(n) + " vertices");
    if (!sameCount(m_UV.size())) return fail(std::to_string(m_UV.size()) + " texture coordinates for " + std::to_string(n) + " vertices");
    if (!sameCount(m_Colors.size())) return fail(std::to_string(m_Colors.size()) + " colours for " + std::to_string(n) + " vertices");
    if (!AllFinite(m_Vertices, "vertex", why) || !AllFinite(m_Normals, "normal", why) || !AllFinite(m_UV, "texture coordinate", why) ||
        !AllFinite(m_Colors, "colour", why))
        return false;
    if (m_SubMeshes.size() > kMaxSubMeshes)
        return fail(std::to_string(m_SubMeshes.size()) + " sub-meshes are more than the " + std::to_string(kMaxSubMeshes) + " a mesh may have");
    size_t indices = 0;
    for (size_t s = 0; s < m_SubMeshes.size(); ++s) {
        const auto& tris = m_SubMeshes[s].triangles;
        indices += tris.size();
        // The index limit applies to the sum over the sub-meshes so far, not to each one alone.
        if (indices > kMaxIndices) return fail("more than the " + std::to_string(kMaxIndices) + " triangle indices a mesh may have");
        if (tris.size() % 3 != 0)
            return fail("sub-mesh " + std::to_string(s) + " has " + std::to_string(tris.size()) + " indices, not whole triangles of three");
        // With 4 vertices the indices 0 to 3 pass, while 4 or -1 fails.
        for (size_t i = 0; i < tris.size(); ++i)
            if (tris[i] < 0 || static_cast<size_t>(tris[i]) >= n)
                return fail("index " + std::to_string(tris[i]) + " (number " + std::to_string(i) + " of sub-mesh " + std::to_string(s) +
                            ") is outside the " + std::to_string(n) + " vertices");
    }
    return true;
}

}  // namespace Engine
