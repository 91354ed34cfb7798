/*
 * Registers the asset type and passes its bytes to visitors as "m_Script".
 */
#include "engine/resources/TextAsset.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(TextAsset, Object)

void TextAsset::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Script", m_Bytes);
}

}  // namespace Engine
