/*
 * Passes the string the input field wants shown to its MeshText, if set.
 */
#include "engine/ui/MeshInputField.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(MeshInputField, InputField)

void MeshInputField::ShowInLabel(const std::string& shown) {
    if (m_MeshTextComponent) m_MeshTextComponent->SetText(shown);
}

}  // namespace Engine
