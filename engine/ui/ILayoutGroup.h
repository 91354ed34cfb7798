#pragma once
// A controller that places its children; a layout rebuild starts at the topmost
// enabled group above a changed rectangle.
#include "engine/ui/ILayoutController.h"

namespace Engine {

class ILayoutGroup : public ILayoutController {};

}  // namespace Engine
