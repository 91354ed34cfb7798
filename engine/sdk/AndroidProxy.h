#pragma once
// An engine object that implements an Android interface, so Android code can call it.
// Android code calls Invoke (through AndroidRuntime::InvokeProxy), often from one of
// its own threads; implementations must expect that.
#include "engine/sdk/AndroidValue.h"

#include <string>
#include <vector>

namespace Engine {

class AndroidProxy {
public:
    explicit AndroidProxy(std::string interfaceName) : m_Interface(std::move(interfaceName)) {}
    virtual ~AndroidProxy() = default;
    AndroidProxy(const AndroidProxy&) = delete;
    AndroidProxy& operator=(const AndroidProxy&) = delete;

    const std::string& InterfaceName() const { return m_Interface; }
    // Unknown methods fail with AndroidException.
    virtual AndroidValue Invoke(const std::string& method, const std::vector<AndroidValue>& args);

private:
    std::string m_Interface;
};

}  // namespace Engine
