#pragma once
// Types a fixed text into a text-mesh UI text at a fixed interval, from the first
// time its object is active; no tag handling.
#include "engine/core/FieldVisitor.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/MeshText.h"

#include <string>

namespace QXGame {

class TypewriterEffect : public Engine::ScriptComponent {
    QX_OBJECT("TypewriterEffect")
public:
    Engine::Ref<Engine::MeshText> UIText;
    std::string fullText = "这是打字机效果的文本。";
    float Speed = 0.1f;
    std::string currentText;
    bool isTyping = false;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    Engine::Routine TypeText();
};

}  // namespace QXGame
