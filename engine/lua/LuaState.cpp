/*
 * Moves values between JSON and the Lua stack so that C++ and scripts can call each other on one
 * interpreter. The constructor opens the libraries, swaps in text-only loading and the logging
 * print, then puts a searcher for the game's loader into package.searchers. A call from C++ looks
 * the function up by path, pushes its arguments with Push, runs under lua_pcall and collects
 * results with Read; a call from a script takes the same route backwards through CallNative.
 * Closures hold raw pointers into the LuaState object, so the interpreter has to be closed before
 * those members go.
 */
#include "engine/lua/LuaState.h"

#include "engine/core/Debug.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace Engine {

using nlohmann::json;

namespace {
// Limits nesting in both directions. The outermost value has depth 0, so containers at depths 0 to
// 64 are converted and a table at depth 65 turns into nil or null. This also ends the walk through
// a table that contains itself.
constexpr int kMaxDepth = 64;

// Leaves exactly one value on the stack for whatever it is given, nil included, so callers can
// count pushed values by counting JSON values.
void Push(lua_State* L, const json& v, int depth = 0) {
    if (depth > kMaxDepth) {
        lua_pushnil(L);
        return;
    }
    switch (v.type()) {
        case json::value_t::boolean: lua_pushboolean(L, v.get<bool>()); break;
        case json::value_t::number_integer: lua_pushinteger(L, v.get<lua_Integer>()); break;
        case json::value_t::number_unsigned: lua_pushinteger(L, static_cast<lua_Integer>(v.get<uint64_t>())); break;
        case json::value_t::number_float: lua_pushnumber(L, v.get<double>()); break;
        case json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case json::value_t::array: {
            lua_createtable(L, static_cast<int>(v.size()), 0);
            // Lua sequences start at 1, so JSON element 0 lands at index 1. The new element is on
            // top and the table just below it, hence -2; lua_rawseti pops the element again. A
            // JSON null stores nil and leaves a hole.
            lua_Integer i = 1;
            for (auto& e : v) {
                Push(L, e, depth + 1);
                lua_rawseti(L, -2, i++);
            }
            break;
        }
        case json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(v.size()));
            for (auto& [k, e] : v.items()) {
                Push(L, e, depth + 1);
                lua_setfield(L, -2, k.c_str());
            }
            break;
        }
        default: lua_pushnil(L); break;
    }
}

// Returns the JSON form of one stack slot and leaves the stack height as it was. Functions,
// userdata and nil become null.
json Read(lua_State* L, int index, int depth = 0) {
    // A relative index such as -1 would point elsewhere once the loops below push keys and values,
    // so it is made absolute first.
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            // Integers and floats stay apart: 3 arrives as a JSON integer, 3.0 as a JSON float.
            if (lua_isinteger(L, index)) return static_cast<int64_t>(lua_tointeger(L, index));
            return lua_tonumber(L, index);
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, index, &n);
            return std::string(s, n);
        }
        case LUA_TTABLE: {
            if (depth > kMaxDepth) return nullptr;
            const lua_Unsigned length = lua_rawlen(L, index);
            // A sequence 1..n with nothing else is an array; anything else an object.
            size_t count = 0;
            lua_pushnil(L);
            while (lua_next(L, index)) {
                ++count;
                lua_pop(L, 1);
            }
            // For {10, 20} length and count are both 2, giving [10,20]. For {10, 20, x=1} the
            // count is 3, so it becomes an object with the keys "1", "2" and "x". An empty table
            // has length 0 and becomes {}.
            if (length > 0 && count == length) {
                json arr = json::array();
                for (lua_Unsigned i = 1; i <= length; ++i) {
                    lua_rawgeti(L, index, static_cast<lua_Integer>(i));
                    arr.push_back(Read(L, -1, depth + 1));
                    lua_pop(L, 1);
                }
                return arr;
            }
            json obj = json::object();
            lua_pushnil(L);
            while (lua_next(L, index)) {
                // lua_tolstring turns a number into a string in place, which would confuse
                // lua_next if done to the real key. A copy is converted instead; the value is then
                // at -2, and popping two leaves the original key for the next step. Keys that are
                // neither strings nor numbers give null and are skipped.
                lua_pushvalue(L, -2);
                size_t n = 0;
                const char* key = lua_tolstring(L, -1, &n);
                if (key) obj[std::string(key, n)] = Read(L, -2, depth + 1);
                lua_pop(L, 2);
            }
            return obj;
        }
        default: return nullptr;
    }
}

// Takes the error value off the stack, so the caller has nothing left to pop. An error raised with
// a table or nil gets the fixed text.
std::string ErrorText(lua_State* L) {
    const char* s = lua_tostring(L, -1);
    std::string text = s ? s : "(error object is not a string)";
    lua_pop(L, 1);
    return text;
}

int Print(lua_State* L) {
    std::string line;
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        size_t len = 0;
        // luaL_tolstring honours __tostring and pushes its result, which is popped once copied.
        // print(1, nil) logs "1", a tab and "nil".
        const char* s = luaL_tolstring(L, i, &len);
        if (i > 1) line += "\t";
        line.append(s, len);
        lua_pop(L, 1);
    }
    Debug::Log(line);
    return 0;
}

// Lua raises errors with longjmp, which skips C++ destructors: the C++ work of these
// functions runs in an inner scope that leaves only Lua values behind, and the error is
// raised after that scope has ended.

// The searcher put first in package.searchers: asks the game's loader for the bytes.
// Returns the number of results, or -1 with the error message on the stack.
int SearchInner(lua_State* L, LuaState::Loader* loader) {
    const std::string name = lua_tostring(L, 1);
    std::optional<std::string> bytes;
    if (loader && *loader) {
        try {
            bytes = (*loader)(name);
        } catch (const std::exception& e) {
            lua_pushstring(L, ("loader failed for '" + name + "': " + e.what()).c_str());
            return -1;
        }
    }
    if (!bytes) {
        // A plain string result tells require that this searcher has nothing: it goes on to the
        // next one and adds the text to its final error if none succeeds.
        lua_pushstring(L, ("no script '" + name + "' in the game's content").c_str());
        return 1;
    }
    // Text only: a precompiled chunk is not checked by the interpreter and can crash it.
    if (luaL_loadbufferx(L, bytes->data(), bytes->size(), ("@" + name).c_str(), "t") != LUA_OK) return -1;
    // The second result is handed to the chunk as an extra argument, after the module name.
    lua_pushstring(L, name.c_str());
    return 2;
}

int Searcher(lua_State* L) {
    luaL_checkstring(L, 1);
    auto* loader = static_cast<LuaState::Loader*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int results = SearchInner(L, loader);
    if (results < 0) return lua_error(L);
    return results;
}

int CallNativeInner(lua_State* L, LuaState::NativeFunction* fn) {
    LuaState::Values args;
    for (int i = 1; i <= lua_gettop(L); ++i) args.push_back(Read(L, i));
    LuaState::Values results;
    try {
        // A C++ exception must not travel through Lua's C frames, so its text is turned into a Lua
        // error by CallNative.
        results = (*fn)(args);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        return -1;
    }
    if (!lua_checkstack(L, static_cast<int>(results.size()) + 8)) {
        lua_pushstring(L, "too many results");
        return -1;
    }
    // The arguments still lie underneath; Lua takes just the topmost values as results. With two
    // arguments and three results the stack holds five values and 3 is returned.
    for (auto& r : results) Push(L, r);
    return static_cast<int>(results.size());
}

int CallNative(lua_State* L) {
    auto* fn = static_cast<LuaState::NativeFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int results = CallNativeInner(L, fn);
    if (results < 0) return lua_error(L);
    return results;
}

// Leaves the value at the dotted path on the stack (nil when a step is missing).
void PushPath(lua_State* L, const std::string& path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // For "Game.OnClick" the first round replaces the globals table with Game, the second
        // replaces Game with OnClick. If Game is not a table, nil takes its place, so one value
        // remains either way.
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_getfield(L, -1, part.c_str());
        lua_remove(L, -2);
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}
}  // namespace

LuaState::LuaState() : m_L(luaL_newstate()) {
    luaL_openlibs(m_L);
    // The scripts' own load, loadfile and dofile take text only as well.
    static const char* kTextOnly = R"(
        local rawload, rawloadfile = load, loadfile
        load = function(chunk, name, mode, ...)
            if select('#', ...) > 0 then return rawload(chunk, name, 't', ...) end
            return rawload(chunk, name, 't')
        end
        loadfile = function(file, mode, ...)
            if select('#', ...) > 0 then return rawloadfile(file, 't', ...) end
            return rawloadfile(file, 't')
        end
        dofile = function(file)
            local f = assert(rawloadfile(file, 't'))
            return f()
        end)";
    // Runs before any game script can keep the original functions. The wrappers ignore the mode
    // they are given, and count the extra arguments because an explicit nil environment differs
    // from none.
    if (luaL_loadbufferx(m_L, kTextOnly, std::strlen(kTextOnly), "=textonly", "t") != LUA_OK || lua_pcall(m_L, 0, 0, 0) != LUA_OK)
        throw std::runtime_error("Lua set-up failed: " + ErrorText(m_L));
    lua_pushcfunction(m_L, Print);
    lua_setglobal(m_L, "print");
    // package.searchers[1] becomes the game's loader; the file searchers stay behind it
    // but find nothing, since package.path and cpath are emptied.
    lua_getglobal(m_L, "package");
    lua_pushstring(m_L, "");
    lua_setfield(m_L, -2, "path");
    lua_pushstring(m_L, "");
    lua_setfield(m_L, -2, "cpath");
    lua_getfield(m_L, -1, "searchers");
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(m_L, -1));
    // Moves from the end so that no entry is overwritten: with four searchers 4 goes to 5, 3 to 4
    // and 2 to 3, which frees slot 2 for the game's searcher.
    for (lua_Integer i = n; i >= 2; --i) {  // keep the preload searcher first
        lua_rawgeti(m_L, -1, i);
        lua_rawseti(m_L, -2, i + 1);
    }
    // The closure holds the address of the member, not a copy of the loader, so a later SetLoader
    // takes effect at once.
    lua_pushlightuserdata(m_L, &m_Loader);
    lua_pushcclosure(m_L, Searcher, 1);
    lua_rawseti(m_L, -2, 2);
    lua_pop(m_L, 2);
}

// Members are destroyed after this body, so finalizers run by lua_close can still reach the native
// functions and the loader.
LuaState::~LuaState() { lua_close(m_L); }

void LuaState::SetLoader(Loader loader) { m_Loader = std::move(loader); }

bool LuaState::DoString(const std::string& code, const std::string& chunkName) {
    // Either failure leaves one message on the stack, which ErrorText pops; the second call is
    // skipped when compiling fails.
    if (luaL_loadbufferx(m_L, code.data(), code.size(), ("=" + chunkName).c_str(), "t") != LUA_OK ||
        lua_pcall(m_L, 0, 0, 0) != LUA_OK) {
        Debug::LogError("Lua error: " + ErrorText(m_L));
        return false;
    }
    return true;
}

bool LuaState::Require(const std::string& moduleName) {
    lua_getglobal(m_L, "require");
    lua_pushstring(m_L, moduleName.c_str());
    // The module's value is dropped here, but require keeps it in package.loaded, so asking again
    // does not run the script again.
    if (lua_pcall(m_L, 1, 0, 0) != LUA_OK) {
        Debug::LogError("Lua error: " + ErrorText(m_L));
        return false;
    }
    return true;
}

bool LuaState::HasFunction(const std::string& functionName) {
    PushPath(m_L, functionName);
    const bool is = lua_isfunction(m_L, -1);
    lua_pop(m_L, 1);
    return is;
}

std::optional<LuaState::Values> LuaState::Call(const std::string& functionName, const Values& args) {
    // Everything above this height belongs to this call. Values below it may belong to a native
    // function that is calling back into Lua and must stay.
    const int base = lua_gettop(m_L);
    PushPath(m_L, functionName);
    if (!lua_isfunction(m_L, -1)) {
        lua_settop(m_L, base);
        Debug::LogError("Lua function not found: " + functionName);
        return std::nullopt;
    }
    for (auto& a : args) Push(m_L, a);
    if (lua_pcall(m_L, static_cast<int>(args.size()), LUA_MULTRET, 0) != LUA_OK) {
        Debug::LogError("Lua error in " + functionName + ": " + ErrorText(m_L));
        lua_settop(m_L, base);
        return std::nullopt;
    }
    Values results;
    // With LUA_MULTRET the number of results is known only from the new stack height: from base 2,
    // three results sit at 3 to 5.
    for (int i = base + 1; i <= lua_gettop(m_L); ++i) results.push_back(Read(m_L, i));
    lua_settop(m_L, base);
    return results;
}

void LuaState::Register(const std::string& globalName, NativeFunction function) {
    // Each function gets its own allocation, so its address holds when the vector grows.
    // Registering a name twice keeps the earlier function alive, since scripts may still hold its
    // closure.
    m_Natives.push_back(std::make_unique<NativeFunction>(std::move(function)));
    lua_pushlightuserdata(m_L, m_Natives.back().get());
    lua_pushcclosure(m_L, CallNative, 1);
    lua_setglobal(m_L, globalName.c_str());
}

}  // namespace Engine
