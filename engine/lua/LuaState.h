#pragma once
// The embedded Lua 5.4 runtime: one interpreter with the standard libraries, `print`
// going to the engine log, `require` served by a loader the game supplies (script bytes
// by module name), global functions called by name with JSON values in and out, and
// native functions registered as globals. Script errors are logged, never thrown.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace Engine {

class LuaState {
public:
    using Values = std::vector<nlohmann::json>;
    // The bytes of a script module ("game.main"), or nothing when there is none.
    using Loader = std::function<std::optional<std::string>(const std::string& moduleName)>;
    using NativeFunction = std::function<Values(const Values& args)>;

    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Put in front of the standard searchers of `require`.
    void SetLoader(Loader loader);
    // Runs a chunk; false (with the error in the log) when it does not compile or fails.
    bool DoString(const std::string& code, const std::string& chunkName = "chunk");
    // `require(moduleName)`; false when it fails.
    bool Require(const std::string& moduleName);
    // Calls the global function (a dotted path such as "Game.OnClick" is followed through
    // tables) and returns its results; nothing, with a log line, when it is missing or fails.
    std::optional<Values> Call(const std::string& functionName, const Values& args);
    bool HasFunction(const std::string& functionName);
    void Register(const std::string& globalName, NativeFunction function);

    lua_State* Raw() const { return m_L; }

private:
    lua_State* m_L;
    Loader m_Loader;
    std::vector<std::unique_ptr<NativeFunction>> m_Natives;
};

}  // namespace Engine
