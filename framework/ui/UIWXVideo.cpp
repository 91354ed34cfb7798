/*
 * Registers the UIWXVideo component type, which adds no behaviour here.
 */
#include "framework/ui/UIWXVideo.h"

namespace QXGame {

QX_REGISTER_TYPE(UIWXVideo, Engine::ScriptComponent)

}  // namespace QXGame
