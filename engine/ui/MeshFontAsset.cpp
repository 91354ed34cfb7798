/*
 * Registers the font asset type and visits its source font and material.
 */
#include "engine/ui/MeshFontAsset.h"

namespace Engine {

QX_REGISTER_TYPE(MeshFontAsset, Object)

void MeshFontAsset::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_SourceFont", m_SourceFont);
    v.Field("material", m_Material);
}

}  // namespace Engine
