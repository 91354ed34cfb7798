#include "framework/ui/MiniGameInput.h"

#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(MiniGameInput, Engine::ScriptComponent)

void MiniGameInput::Awake() { input = GetGameObject().GetComponent<Engine::InputField>(); }

// Without a mini-game host there is no host keyboard to raise or lower.
void MiniGameInput::OnPointerClick(Engine::PointerEventData&) {}
void MiniGameInput::OnPointerExit(Engine::PointerEventData&) {}
void MiniGameInput::ShowKeyboad() {}
void MiniGameInput::HideKeyboad() {}

void MiniGameInput::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("input", input);
    v.Field("isShowKeyboad", isShowKeyboad);
}

}  // namespace QXGame
