/*
 * Fills the property ids during static initialisation, so that later calls pass an int and need no
 * name lookup of their own.
 */
#include "framework/ui/ShaderConstants.h"

#include "engine/assets/Shader.h"

namespace QXGame {

// Read these ids only after static initialisation: the order between source files is not fixed,
// and an earlier reader would see 0.
const int ShaderConstants::EffectProps::RevealPlayerParams = Engine::Shader::PropertyToID("_RevealPlayerParams");
const int ShaderConstants::EffectProps::RevealOn = Engine::Shader::PropertyToID("_RevealON_");
const int ShaderConstants::EffectProps::UnscaledTime = Engine::Shader::PropertyToID("_UnscaledTime");
const int ShaderConstants::UIProps::DialWidth = Engine::Shader::PropertyToID("_Dial_Width");
const int ShaderConstants::UIProps::MaskSpeedU = Engine::Shader::PropertyToID("_Mask_SpeedU");
const int ShaderConstants::UIProps::AtlasSpriteRect = Engine::Shader::PropertyToID("_AtlasSpriteRect");

}  // namespace QXGame
