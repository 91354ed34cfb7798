#pragma once
// A controller that sizes its own rectangle; it runs before the groups on its object.
#include "engine/ui/ILayoutController.h"

namespace Engine {

class ILayoutSelfController : public ILayoutController {};

}  // namespace Engine
