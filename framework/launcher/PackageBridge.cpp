/*
 * Turns a type name and a method name into a call through the TypeRegistry. Static methods are
 * called directly, others on an object requested from the registry for this call.
 */
#include "framework/launcher/PackageBridge.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace QXGame {

namespace {
// "Game.Shop, GameCode, Version=1.0" names the type "Game.Shop".
std::string PlainTypeName(const std::string& name) {
    // Without a comma, find gives npos and substr keeps the whole name.
    std::string type = name.substr(0, name.find(','));
    auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t'; };
    type.erase(type.begin(), std::find_if(type.begin(), type.end(), notSpace));
    type.erase(std::find_if(type.rbegin(), type.rend(), notSpace).base(), type.end());
    return type;
}
}  // namespace

void PackageBridge::CallPackageMethod(const std::string& className, const std::string& methodName, const ScriptArgs& args) {
    auto& registry = Engine::TypeRegistry::Get();
    const std::string typeName = PlainTypeName(className);
    const Engine::MethodInfo* method = registry.FindMethod(typeName, methodName);
    if (!method) return;

    // Works on a copy because args is const. Three arguments for a method of two lose the last;
    // too few are passed on without padding, and a negative parameterCount lets all through.
    ScriptArgs passed = args;
    if (method->parameterCount >= 0 && passed.size() > static_cast<size_t>(method->parameterCount))
        passed.resize(static_cast<size_t>(method->parameterCount));

    if (method->IsStatic()) {
        method->staticCall(passed);
        Engine::Debug::Log("调用包体中转发函数：静态函数");
        return;
    }
    auto instance = registry.Create(typeName);
    // Unlike an unknown name, which returns quietly, a type that cannot be created raises an
    // error.
    if (!instance) throw std::runtime_error("No parameterless constructor for type " + typeName);
    method->instanceCall(*instance, passed);
    Engine::Debug::Log("调用包体中转发函数：动态函数");
}

}  // namespace QXGame
