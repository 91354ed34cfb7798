#pragma once
// Sits on an input field of the text-mesh renderer for builds hosted in a mini-game,
// whose keyboard the host raises and lowers. This build has no such host: the pointer handlers and the
// keyboard hooks leave the field to the engine's own keyboard handling.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/MeshInputField.h"

namespace QXGame {

class MiniGameInputTMP : public Engine::ScriptComponent, public Engine::IPointerClickHandler, public Engine::IPointerExitHandler {
    QX_OBJECT("MiniGameInputTMP")
public:
    Engine::Ref<Engine::MeshInputField> input;
    bool isShowKeyboad = false;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void ShowKeyboad();
    void HideKeyboad();
};

}  // namespace QXGame
