#pragma once
// Receives pointer up events routed to its object.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace Engine
