#pragma once
// A handle to an Android class by name: its static fields and static methods.
#include "engine/sdk/AndroidObject.h"
#include "engine/sdk/AndroidValue.h"

#include <string>
#include <vector>

namespace Engine {

class AndroidClass {
public:
    // Unknown classes fail with AndroidException.
    explicit AndroidClass(std::string className);

    const std::string& ClassName() const { return m_Name; }
    AndroidValue GetStatic(const std::string& field) const;
    // A static field that holds an object.
    AndroidObject GetStaticObject(const std::string& field) const;
    AndroidValue CallStatic(const std::string& method, std::vector<AndroidValue> args = {}) const;

private:
    std::string m_Name;
};

}  // namespace Engine
