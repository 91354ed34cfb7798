/*
 * Writes the tweened value into the alpha of a text mesh, looked up on first use.
 */
#include "framework/ui/tween/uTweenTextMeshAlpha.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenTextMeshAlpha, Engine::ValueTweener)

void uTweenTextMeshAlpha::SetAlpha(float a) {
    if (!m_textMesh) m_textMesh = GetComponent<Engine::TextMesh>();
    if (m_textMesh) {
        Engine::Color c = m_textMesh->GetColor();
        c.a = a;
        m_textMesh->SetColor(c);
    }
    // Stored even without a text mesh, so GetAlpha returns the last value asked for.
    m_alpha = a;
}

void uTweenTextMeshAlpha::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    SetAlpha(value);
}

}  // namespace QXGame
