/*
 * Registers MeshRenderer under Renderer and passes its two shadow flags to field visitors after
 * the base class's fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(MeshRenderer, Renderer)

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("m_CastShadows", m_CastShadows);
    v.Field("m_ReceiveShadows", m_ReceiveShadows);
}

}  // namespace Engine
