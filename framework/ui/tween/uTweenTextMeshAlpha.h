#pragma once
// Fades the 3D text mesh on its object, keeping its red, green and blue.
#include "engine/animation/ValueTweener.h"
#include "engine/render/TextMesh.h"

namespace QXGame {

class uTweenTextMeshAlpha : public Engine::ValueTweener {
    QX_OBJECT("uTweenTextMeshAlpha")
public:
    Engine::Ref<Engine::TextMesh> m_textMesh;
    float m_alpha = 0;

    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float a);

protected:
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
