#include "framework/ui/tween/uTweenMaterialParam.h"

#include "engine/assets/Shader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenMaterialParam, Engine::ValueTweener)

void uTweenMaterialParam::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("paramName", paramName);
    v.Field("renders", renders);
}

void uTweenMaterialParam::Awake() {
    SetFactor(startFactor);
    Init();
}

// The hook runs this too when it comes first; it leaves the factor alone, which
// the running tick owns by then.
void uTweenMaterialParam::Init() {
    m_materialPropertyBlock = Engine::MaterialPropertyBlock();
    m_nameID = Engine::Shader::PropertyToID(paramName);
    _init = true;
}

void uTweenMaterialParam::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    if (!_init) Init();
    m_materialPropertyBlock.SetFloat(m_nameID, value);
    for (auto& r : renders)
        if (r) r->SetPropertyBlock(m_materialPropertyBlock);
}

}  // namespace QXGame
