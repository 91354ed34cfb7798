/*
 * Registers the trail component, whose methods are inline in the header.
 */
#include "engine/render/TrailRenderer.h"

namespace Engine {

QX_REGISTER_TYPE(TrailRenderer, Component)

}  // namespace Engine
