#pragma once
// One queued deferred call: the callable and the arguments to pass.
#include "framework/common/DynamicDelegate.h"

#include <any>
#include <vector>

namespace QXGame {

struct DelegateInfo {
    DynamicDelegate m_Delegate;
    std::vector<std::any> m_Target;
};

}  // namespace QXGame
