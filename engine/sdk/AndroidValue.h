#pragma once
// A value crossing the Android class bridge: nothing, a boxed primitive, a text, an
// Android object or an engine proxy.
#include "engine/sdk/AndroidException.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace Engine {

class AndroidInstance;
class AndroidProxy;

using AndroidValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                  std::shared_ptr<AndroidInstance>, std::shared_ptr<AndroidProxy>>;

// The value as T, or an AndroidException naming what was expected.
template <class T>
const T& AndroidValueAs(const AndroidValue& value, const char* what) {
    if (const T* p = std::get_if<T>(&value)) return *p;
    throw AndroidException(std::string("java.lang.IllegalArgumentException: ") + what);
}

}  // namespace Engine
