#include "engine/sdk/AndroidInstance.h"

namespace Engine {

AndroidValue AndroidInstance::Call(const std::string& method, const std::vector<AndroidValue>& args) {
    throw AndroidException("java.lang.NoSuchMethodError: " + m_ClassName + "." + method + " with " +
                           std::to_string(args.size()) + " arguments");
}

}  // namespace Engine
