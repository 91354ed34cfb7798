/*
 * Requests a layout rebuild when the component is enabled, disabled or changed, and exposes its
 * sizes as fields.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

QX_REGISTER_TYPE(LayoutElement, UIBehaviour)

void LayoutElement::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    UIBehaviour::OnDisable();
    // Calls the rebuilder directly because SetDirty's IsActive check could drop the request from a
    // component that has just been disabled, leaving its old sizes in the layout.
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutElement::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_IgnoreLayout", m_IgnoreLayout);
    v.Field("m_MinWidth", m_MinWidth);
    v.Field("m_MinHeight", m_MinHeight);
    v.Field("m_PreferredWidth", m_PreferredWidth);
    v.Field("m_PreferredHeight", m_PreferredHeight);
    v.Field("m_FlexibleWidth", m_FlexibleWidth);
    v.Field("m_FlexibleHeight", m_FlexibleHeight);
    v.Field("m_LayoutPriority", m_LayoutPriority);
}

}  // namespace Engine
