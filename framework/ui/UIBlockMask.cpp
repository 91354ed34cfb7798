/*
 * Registers UIBlockMask with the engine as a kind of MaskableGraphic.
 */
#include "framework/ui/UIBlockMask.h"

namespace QXGame {

QX_REGISTER_TYPE(UIBlockMask, Engine::MaskableGraphic)

}  // namespace QXGame
