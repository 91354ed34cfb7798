#pragma once
// A handle to an Android object: constructed by class name, or wrapping an object
// the bridge handed over. Method calls cross the bridge and are recorded.
#include "engine/sdk/AndroidInstance.h"
#include "engine/sdk/AndroidValue.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AndroidObject {
public:
    // Constructs an instance of the named class; unknown classes fail with AndroidException.
    explicit AndroidObject(const std::string& className, std::vector<AndroidValue> args = {});
    explicit AndroidObject(std::shared_ptr<AndroidInstance> instance);

    const std::string& ClassName() const { return m_Instance->ClassName(); }
    AndroidValue Call(const std::string& method, std::vector<AndroidValue> args = {}) const;
    // The object as an argument of another call.
    AndroidValue AsValue() const { return m_Instance; }
    const std::shared_ptr<AndroidInstance>& Instance() const { return m_Instance; }

private:
    std::shared_ptr<AndroidInstance> m_Instance;
};

}  // namespace Engine
