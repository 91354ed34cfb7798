#pragma once
// The bridge between the installed package and the downloaded game code. The game code
// fills the three slots; the package only reads them. Package methods are reached by
// type and method name through the engine's TypeRegistry.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace QXGame {

using ScriptArgs = std::vector<nlohmann::json>;
// A script function object, as the script runtime's registry reference.
using ScriptFunctionRef = int;
using CallLuaFuncWorkThread = std::function<void(ScriptFunctionRef luaFunc, const ScriptArgs& args)>;
using CallLuaFunction = std::function<ScriptArgs(const std::string& functionName, const ScriptArgs& args)>;
using SDKLoginCallback = std::function<void(bool success, const std::string& result)>;

class PackageBridge {
public:
    static inline CallLuaFuncWorkThread callLuaWorkThread;
    static inline CallLuaFunction callLua;
    static inline SDKLoginCallback sdkLoginCallback;

    static std::string GetPackageParam() { return ""; }

    // Calls a method of the package by type name (optionally followed by ", Assembly")
    // and method name, passing as many leading arguments as the method takes. An
    // unknown type or method does nothing; a failure inside the method propagates.
    static void CallPackageMethod(const std::string& className, const std::string& methodName, const ScriptArgs& args);
};

}  // namespace QXGame
