#pragma once
// Receives pointer click events routed to its object.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
