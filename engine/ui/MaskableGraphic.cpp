/*
 * Registers the type under Graphic and visits its maskable flag after the inherited fields.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(MaskableGraphic, Graphic)

void MaskableGraphic::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("m_Maskable", m_Maskable);
}

}  // namespace Engine
