#include "engine/sdk/AndroidObject.h"

#include "engine/sdk/AndroidRuntime.h"

namespace Engine {

AndroidObject::AndroidObject(const std::string& className, std::vector<AndroidValue> args) {
    AndroidRuntime& runtime = AndroidRuntime::Get();
    runtime.Record(AndroidCall::Kind::Construct, className, {}, args);
    auto definition = runtime.FindClass(className);
    if (!definition) throw AndroidException("java.lang.ClassNotFoundException: " + className);
    if (!definition->construct) throw AndroidException("java.lang.InstantiationException: " + className);
    m_Instance = definition->construct(args);
    if (!m_Instance) throw AndroidException("java.lang.InstantiationException: " + className);
}

AndroidObject::AndroidObject(std::shared_ptr<AndroidInstance> instance) : m_Instance(std::move(instance)) {
    if (!m_Instance) throw AndroidException("java.lang.NullPointerException: no Android object");
}

AndroidValue AndroidObject::Call(const std::string& method, std::vector<AndroidValue> args) const {
    AndroidRuntime::Get().Record(AndroidCall::Kind::Call, ClassName(), method, args);
    return m_Instance->Call(method, args);
}

}  // namespace Engine
