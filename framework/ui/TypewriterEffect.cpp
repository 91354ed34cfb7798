/*
 * Reveals a text one character at a time from a coroutine that Start launches, appending to
 * currentText and waiting between steps.
 */
#include "framework/ui/TypewriterEffect.h"

#include "engine/runtime/Yield.h"
#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(TypewriterEffect, Engine::ScriptComponent)

void TypewriterEffect::Start() {
    if (!UIText) UIText = GetGameObject().GetComponent<Engine::MeshText>();
    StartCoroutine(TypeText());
}

Engine::Routine TypewriterEffect::TypeText() {
    isTyping = true;
    // A copy, so changing fullText while typing does not disturb the loop.
    const std::string text = fullText;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE6 shifted right by 4 is 14, so 3 bytes. A stray
        // continuation byte counts as 1, which keeps the loop moving.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, text.size() - i);
        currentText += text.substr(i, n);
        i += n;
        if (UIText) UIText->SetText(currentText);
        // A character outside the basic plane is two 16-bit units: it takes two steps of time.
        co_yield Engine::WaitForSeconds(n == 4 ? 2 * Speed : Speed);
    }
    isTyping = false;
}

void TypewriterEffect::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("UIText", UIText);
    v.Field("fullText", fullText);
    v.Field("Speed", Speed);
    v.Field("currentText", currentText);
}

}  // namespace QXGame
