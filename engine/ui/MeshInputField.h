#pragma once
// MeshInputField: the input field of the text-mesh renderer. It edits, validates
// and submits as the plain input field does; its label is a MeshText.
#include "engine/ui/InputField.h"
#include "engine/ui/MeshText.h"

namespace Engine {

class MeshInputField : public InputField {
    QX_OBJECT("MeshInputField")
public:
    Ref<MeshText> GetMeshTextComponent() const { return m_MeshTextComponent; }
    void SetMeshTextComponent(Ref<MeshText> t) { m_MeshTextComponent = std::move(t); UpdateLabel(); }

protected:
    void ShowInLabel(const std::string& shown) override;
    void TextComponentField(FieldVisitor& v) override { v.Field("m_TextComponent", m_MeshTextComponent); }

private:
    Ref<MeshText> m_MeshTextComponent;
};

}  // namespace Engine
