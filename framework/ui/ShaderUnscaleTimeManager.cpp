/*
 * Copies the engine's unscaled clock into one global shader float in LateUpdate, so no material
 * has to be written one by one.
 */
#include "framework/ui/ShaderUnscaleTimeManager.h"

#include "engine/assets/Shader.h"
#include "engine/runtime/Time.h"
#include "framework/ui/ShaderConstants.h"

namespace QXGame {

QX_REGISTER_TYPE(ShaderUnscaleTimeManager, Engine::ScriptComponent)

void ShaderUnscaleTimeManager::LateUpdate() {
    Engine::Shader::SetGlobalFloat(ShaderConstants::EffectProps::UnscaledTime, static_cast<float>(Engine::Time::UnscaledTime()));
}

}  // namespace QXGame
