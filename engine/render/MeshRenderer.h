#pragma once
// MeshRenderer: draws its object's mesh with the renderer's materials; effects and
// 3D props tint it through a material colour such as "_TintColor".
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
    QX_OBJECT("MeshRenderer")
public:
    // Whether the mesh is drawn into shadow maps and receives shadows.
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool v) { m_CastShadows = v; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool v) { m_ReceiveShadows = v; }

    void Fields(FieldVisitor& v) override;

private:
    bool m_CastShadows = false;
    bool m_ReceiveShadows = false;
};

}  // namespace Engine
