/*
 * Registers the text component and passes its fields to a visitor, the base's first.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(TextMesh, Component)

void TextMesh::Fields(FieldVisitor& v) {
    Component::Fields(v);
    // The quoted names are what the visitor sees, separate from the C++ member names.
    v.Field("m_Text", m_Text);
    v.Field("m_Color", m_Color);
    v.Field("m_Font", m_Font);
    v.Field("m_FontSize", m_FontSize);
    v.Field("m_CharacterSize", m_CharacterSize);
    v.Field("m_Anchor", m_Anchor);
    v.Field("m_LineSpacing", m_LineSpacing);
    v.Field("m_RichText", m_RichText);
}

}  // namespace Engine
