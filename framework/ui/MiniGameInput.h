#pragma once
// Sits on a plain input field for builds hosted in a mini-game, whose keyboard the
// host raises and lowers. This build has no such host: the pointer handlers and the
// keyboard hooks leave the field to the engine's own keyboard handling.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/InputField.h"

namespace QXGame {

class MiniGameInput : public Engine::ScriptComponent, public Engine::IPointerClickHandler, public Engine::IPointerExitHandler {
    QX_OBJECT("MiniGameInput")
public:
    Engine::Ref<Engine::InputField> input;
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
