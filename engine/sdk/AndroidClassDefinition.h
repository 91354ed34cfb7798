#pragma once
// What the Android side knows of one class: how to construct an instance, its static
// fields and its static methods.
#include "engine/sdk/AndroidInstance.h"
#include "engine/sdk/AndroidValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AndroidClassDefinition {
    using Constructor = std::function<std::shared_ptr<AndroidInstance>(const std::vector<AndroidValue>&)>;
    using StaticMethod = std::function<AndroidValue(const std::vector<AndroidValue>&)>;

    std::string name;
    Constructor construct;  // none: the class cannot be instantiated
    std::map<std::string, AndroidValue> staticFields;
    std::map<std::string, StaticMethod> staticMethods;
};

}  // namespace Engine
