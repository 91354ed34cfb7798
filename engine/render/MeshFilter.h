#pragma once
// MeshFilter: holds the mesh that the object's MeshRenderer draws.
#include "engine/assets/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshFilter : public Component {
    QX_OBJECT("MeshFilter")
public:
    Ref<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) { m_Mesh = std::move(mesh); }

    void Fields(FieldVisitor& v) override;

private:
    Ref<Mesh> m_Mesh;
};

}  // namespace Engine
