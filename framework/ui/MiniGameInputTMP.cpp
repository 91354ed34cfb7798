#include "framework/ui/MiniGameInputTMP.h"

#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(MiniGameInputTMP, Engine::ScriptComponent)

void MiniGameInputTMP::Awake() { input = GetGameObject().GetComponent<Engine::MeshInputField>(); }

// Without a mini-game host there is no host keyboard to raise or lower.
void MiniGameInputTMP::OnPointerClick(Engine::PointerEventData&) {}
void MiniGameInputTMP::OnPointerExit(Engine::PointerEventData&) {}
void MiniGameInputTMP::ShowKeyboad() {}
void MiniGameInputTMP::HideKeyboad() {}

void MiniGameInputTMP::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("input", input);
    v.Field("isShowKeyboad", isShowKeyboad);
}

}  // namespace QXGame
