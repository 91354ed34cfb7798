#pragma once
// A rectangle whose parent's layout group should leave it alone.
namespace Engine {

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace Engine
