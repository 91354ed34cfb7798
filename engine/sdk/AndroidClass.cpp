#include "engine/sdk/AndroidClass.h"

#include "engine/sdk/AndroidRuntime.h"

namespace Engine {

AndroidClass::AndroidClass(std::string className) : m_Name(std::move(className)) {
    if (!AndroidRuntime::Get().FindClass(m_Name)) throw AndroidException("java.lang.ClassNotFoundException: " + m_Name);
}

AndroidValue AndroidClass::GetStatic(const std::string& field) const {
    AndroidRuntime& runtime = AndroidRuntime::Get();
    runtime.Record(AndroidCall::Kind::GetStatic, m_Name, field, {});
    auto definition = runtime.FindClass(m_Name);
    auto it = definition->staticFields.find(field);
    if (it == definition->staticFields.end()) throw AndroidException("java.lang.NoSuchFieldError: " + m_Name + "." + field);
    return it->second;
}

AndroidObject AndroidClass::GetStaticObject(const std::string& field) const {
    return AndroidObject(AndroidValueAs<std::shared_ptr<AndroidInstance>>(GetStatic(field), "an object field"));
}

AndroidValue AndroidClass::CallStatic(const std::string& method, std::vector<AndroidValue> args) const {
    AndroidRuntime& runtime = AndroidRuntime::Get();
    runtime.Record(AndroidCall::Kind::CallStatic, m_Name, method, args);
    auto definition = runtime.FindClass(m_Name);
    auto it = definition->staticMethods.find(method);
    if (it == definition->staticMethods.end()) throw AndroidException("java.lang.NoSuchMethodError: " + m_Name + "." + method);
    return it->second(args);
}

}  // namespace Engine
