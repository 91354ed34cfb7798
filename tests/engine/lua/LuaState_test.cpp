/*
 * Drives a Lua state from C++ and checks what crosses the border: scripts fetched through a
 * loader, values passed as JSON in both directions, native functions called from scripts, and
 * errors. DoString and Require define globals that Call later finds by name. Failures on the C++
 * side show as an empty or false result plus a log entry, while failures of native functions reach
 * the script as Lua errors.
 */
#include "engine/lua/LuaState.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using Engine::LuaState;
using nlohmann::json;

namespace {

class LuaStateTest : public QXTest::PlayerFixture {};

TEST_F(LuaStateTest, RequireReadsScriptsThroughTheLoaderAndPrintGoesToTheLog) {
    std::map<std::string, std::string> scripts{
        {"game.main", "local util = require('game.util')\nGame = {}\nfunction Game.Hello(name) return util.greet(name), 42 end\nprint('main loaded', 1)"},
        {"game.util", "return { greet = function(n) return 'hello ' .. n end }"}};
    std::vector<std::string> asked;
    // Declared after the map and the vector that its loader refers to, so it is destroyed before
    // them.
    LuaState lua;
    lua.SetLoader([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        auto it = scripts.find(name);
        if (it == scripts.end()) return std::nullopt;
        return it->second;
    });
    ASSERT_TRUE(lua.Require("game.main"));
    // One Require asks the loader twice, because game.main requires game.util while it runs.
    EXPECT_EQ(asked, (std::vector<std::string>{"game.main", "game.util"}));
    // print joins its arguments with a tab, as in plain Lua.
    EXPECT_TRUE(log->ContainsExact("main loaded\t1"));
    auto results = lua.Call("Game.Hello", {"player"});
    ASSERT_TRUE(results);
    EXPECT_EQ(*results, (LuaState::Values{"hello player", 42}));
    EXPECT_TRUE(lua.Require("game.main"));  // cached by require
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(LuaStateTest, ValuesCrossInBothDirections) {
    LuaState lua;
    ASSERT_TRUE(lua.DoString("function Echo(...) return ... end\nfunction Count(t) return #t.items, t.name end"));
    const json nested = {{"name", "deck"}, {"items", {1, 2.5, "three", true}}};
    // The null in the middle must keep its place, or the 7 would move up and the count would drop
    // to 2.
    auto echoed = lua.Call("Echo", {nested, nullptr, 7});
    ASSERT_TRUE(echoed);
    ASSERT_EQ(echoed->size(), 3u);
    EXPECT_EQ((*echoed)[0], nested);
    EXPECT_TRUE((*echoed)[1].is_null());
    EXPECT_EQ((*echoed)[2], 7);
    auto counted = lua.Call("Count", {nested});
    ASSERT_TRUE(counted);
    // The items 1, 2.5, "three" and true arrive as a Lua sequence, so the length operator gives 4.
    EXPECT_EQ(*counted, (LuaState::Values{4, "deck"}));
}

TEST_F(LuaStateTest, ErrorsAreLoggedNotThrown) {
    LuaState lua;
    EXPECT_FALSE(lua.DoString("this is not lua", "broken"));
    // The chunk name given to DoString and the line number lead the message.
    EXPECT_TRUE(log->Contains("Lua error: broken:1:"));
    EXPECT_FALSE(lua.Require("missing.module"));
    EXPECT_TRUE(log->Contains("no script 'missing.module' in the game's content"));
    EXPECT_FALSE(lua.Call("NoSuchFunction", {}));
    EXPECT_TRUE(log->Contains("Lua function not found: NoSuchFunction"));
    ASSERT_TRUE(lua.DoString("function Fail() error('boom') end"));
    EXPECT_FALSE(lua.Call("Fail", {}));
    EXPECT_TRUE(log->Contains("boom"));
}

TEST_F(LuaStateTest, NativeFunctionsAreCallableAndTheirFailuresBecomeLuaErrors) {
    LuaState lua;
    std::vector<LuaState::Values> calls;
    lua.Register("Native", [&](const LuaState::Values& args) {
        calls.push_back(args);
        // Called with 'a' and a table, this returns 2 and "ok", which the script joins to "2ok".
        return LuaState::Values{static_cast<int>(args.size()), "ok"};
    });
    // The exception must not pass through the Lua code; pcall in the script catches it as an
    // ordinary error that carries its text.
    lua.Register("NativeFail", [](const LuaState::Values&) -> LuaState::Values { throw std::runtime_error("native refused"); });
    ASSERT_TRUE(lua.DoString("local n, s = Native('a', {x = 1})\nResult = n .. s\n"
                             "local ok, err = pcall(NativeFail)\nCaught = err"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (LuaState::Values{"a", json{{"x", 1}}}));
    // Result and Caught are globals of the script, so a function is needed to hand them back
    // through Call.
    ASSERT_TRUE(lua.DoString("function Get() return Result, Caught end"));
    auto got = lua.Call("Get", {});
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)[0], "2ok");
    EXPECT_NE((*got)[1].get<std::string>().find("native refused"), std::string::npos);
}

TEST_F(LuaStateTest, PrecompiledChunksAreRefusedEverywhere) {
    LuaState maker;
    ASSERT_TRUE(maker.DoString("function Dump() return string.dump(function() return 7 end) end"));
    auto dumped = maker.Call("Dump", {});
    ASSERT_TRUE(dumped && dumped->size() == 1);
    const std::string chunk = (*dumped)[0].get<std::string>();
    // Precompiled Lua chunks begin with these four bytes; this makes sure that the refusals below
    // are about a real one.
    ASSERT_EQ(chunk.substr(0, 4), "\x1bLua");

    LuaState lua;
    lua.SetLoader([&](const std::string&) -> std::optional<std::string> { return chunk; });
    EXPECT_FALSE(lua.Require("binary"));
    EXPECT_TRUE(log->Contains("attempt to load a binary chunk"));
    EXPECT_FALSE(lua.DoString(chunk, "binary"));
    // The scripts' own load refuses it too, and still takes text, with or without an environment.
    ASSERT_TRUE(lua.DoString("function Probe(c) local f, e = load(c, 'c', 'b'); return f == nil, e, load('return x', 't', 'b', {x = 5})(), load('return 1')() end"));
    // Probe returns four values: whether load gave nil for the chunk even in mode 'b', the
    // message, 5 read from the given environment, and 1 from plain text.
    auto probe = lua.Call("Probe", {chunk});
    ASSERT_TRUE(probe);
    ASSERT_EQ(probe->size(), 4u);
    EXPECT_EQ((*probe)[0], true);
    EXPECT_NE((*probe)[1].get<std::string>().find("attempt to load a binary chunk"), std::string::npos);
    EXPECT_EQ((*probe)[2], 5);
    EXPECT_EQ((*probe)[3], 1);
}

}  // namespace
