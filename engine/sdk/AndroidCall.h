#pragma once
// One crossing of the Android class bridge, as the runtime records it.
#include "engine/sdk/AndroidValue.h"

#include <string>
#include <thread>
#include <vector>

namespace Engine {

struct AndroidCall {
    enum class Kind { Construct, Call, GetStatic, CallStatic, ProxyInvoke };
    Kind kind;
    std::string className;  // the interface name for a proxy invocation
    std::string member;     // method or field; empty for a construction
    std::vector<AndroidValue> args;
    std::thread::id thread;
};

}  // namespace Engine
