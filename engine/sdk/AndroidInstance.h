#pragma once
// An object living on the Android side of the bridge. Stand-ins of Android classes
// derive from it and answer the methods they know.
#include "engine/sdk/AndroidValue.h"

#include <string>
#include <vector>

namespace Engine {

class AndroidInstance {
public:
    explicit AndroidInstance(std::string className) : m_ClassName(std::move(className)) {}
    virtual ~AndroidInstance() = default;
    AndroidInstance(const AndroidInstance&) = delete;
    AndroidInstance& operator=(const AndroidInstance&) = delete;

    const std::string& ClassName() const { return m_ClassName; }
    // Unknown methods fail as on the Android side.
    virtual AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& args);

private:
    std::string m_ClassName;
};

}  // namespace Engine
