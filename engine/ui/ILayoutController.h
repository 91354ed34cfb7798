#pragma once
// A component that sets rectangle sizes during a layout rebuild: first all
// horizontal sizes of a layout tree, then all vertical ones.
namespace Engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace Engine
