#pragma once
// Something the canvas update rebuilds: layout roots and graphics.
#include "engine/ui/CanvasUpdate.h"

namespace Engine {

class Transform;

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate stage) = 0;
    // The transform whose depth orders the layout queue; null drops the element.
    virtual Transform* ElementTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
};

}  // namespace Engine
