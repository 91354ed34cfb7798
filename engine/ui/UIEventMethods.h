#pragma once
// Methods that content can bind to UI events by name (a button in a template
// calling "OnClickOKBtn" on a component). A method registered for a type serves
// the types derived from it.
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace Engine {

class UIEventMethods {
public:
    using Method = std::function<void(Object& target, const std::string& argument)>;

    static void Register(const std::string& typeName, const std::string& methodName, Method method);
    template <class T>
    static void Register(const std::string& methodName, std::function<void(T&, const std::string&)> method) {
        Register(T::StaticTypeName, methodName, [method](Object& o, const std::string& arg) {
            if (auto* t = dynamic_cast<T*>(&o)) method(*t, arg);
        });
    }
    // False (with an error in the log) when the target is gone or has no such method.
    static bool Invoke(Object* target, const std::string& methodName, const std::string& argument);
};

}  // namespace Engine
