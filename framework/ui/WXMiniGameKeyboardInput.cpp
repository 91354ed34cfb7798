/*
 * Registers the component and exposes its two axis values as fields; changeHandler is not among
 * them.
 */
#include "framework/ui/WXMiniGameKeyboardInput.h"

namespace QXGame {

QX_REGISTER_TYPE(WXMiniGameKeyboardInput, Engine::ScriptComponent)

void WXMiniGameKeyboardInput::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("inputY", inputY);
    v.Field("inputX", inputX);
}

}  // namespace QXGame
