#pragma once
// A failure raised on the Android side of the class bridge: an unknown class, method
// or field, or arguments of the wrong kind.
#include <stdexcept>

namespace Engine {

class AndroidException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
