#pragma once
// The enumerator every routine implements: advance, current element, reset.
#include "engine/runtime/Yield.h"

namespace Engine {

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // Advances one step; false once the enumerator has ended.
    virtual bool MoveNext() = 0;
    // The element of the last step.
    virtual const Yield& Current() const = 0;
    virtual void Reset() {}
};

}  // namespace Engine
