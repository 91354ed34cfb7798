#pragma once
// Animates one float parameter of the materials of a list of renderers through a
// property block, so the materials themselves stay shared and untouched.
#include "engine/animation/ValueTweener.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace QXGame {

class uTweenMaterialParam : public Engine::ValueTweener {
    QX_OBJECT("uTweenMaterialParam")
public:
    std::string paramName;
    std::vector<Engine::Ref<Engine::Renderer>> renders;
    bool _init = false;
    int m_nameID = 0;
    Engine::MaterialPropertyBlock m_materialPropertyBlock;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnValueUpdate(float value, bool isFinished) override;

private:
    void Init();
};

}  // namespace QXGame
