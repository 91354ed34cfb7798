#pragma once
// Receives pointer exit events routed to its object.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace Engine
