/*
 * Gives the engine the type registration it needs for this component.
 */
#include "framework/common/CoroutineManager.h"

namespace QXGame {

QX_REGISTER_TYPE(CoroutineManager, Engine::ScriptComponent)

}  // namespace QXGame
