#include "engine/sdk/AndroidProxy.h"

namespace Engine {

AndroidValue AndroidProxy::Invoke(const std::string& method, const std::vector<AndroidValue>& args) {
    throw AndroidException("java.lang.NoSuchMethodError: " + m_Interface + "." + method + " with " +
                           std::to_string(args.size()) + " arguments");
}

}  // namespace Engine
