/*
 * Visits the base's fields, then the skeleton text, atlas text, scale and textures, which the
 * getters only let callers read.
 */
#include "engine/assets/SkeletonData.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(SkeletonData, Object)

void SkeletonData::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_SkeletonJson", m_SkeletonJson);
    v.Field("m_AtlasText", m_AtlasText);
    v.Field("m_Scale", m_Scale);
    v.Field("m_Textures", m_Textures);
}

}  // namespace Engine
