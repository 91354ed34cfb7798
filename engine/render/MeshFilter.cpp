/*
 * Registers MeshFilter as a Component and passes its mesh to field visitors after the base fields.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(MeshFilter, Component)

void MeshFilter::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("m_Mesh", m_Mesh);
}

}  // namespace Engine
