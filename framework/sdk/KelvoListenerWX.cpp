/*
 * Registers the component type with the engine and adds nothing else.
 */
#include "framework/sdk/KelvoListenerWX.h"

namespace QXGame {

QX_REGISTER_TYPE(KelvoListenerWX, Engine::ScriptComponent)

}  // namespace QXGame
