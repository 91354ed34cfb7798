/*
 * Loads a built library from bytes as a code module and checks what that leaves behind: its type
 * and method in the registry, the log line of its entry point and its name among the loaded
 * modules. Bytes that are no library must be refused with one message and leave nothing loaded.
 */
#include "engine/code/CodeModule.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Gives an empty string if the file can not be opened, which the size check in the first test
// catches.
std::string ModuleBytes() {
    std::ifstream in(QX_TEST_SPINNER_MODULE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CodeModuleTest : public QXTest::PlayerFixture {};

// One process loads a module name once, so the whole story is one test.
TEST_F(CodeModuleTest, LoadsFromBytesRegistersTypesAndRefusesASecondLoad) {
    const std::string bytes = ModuleBytes();
    ASSERT_GT(bytes.size(), 1000u);
    // Shows that the type comes from the load below and is not already part of the test program.
    EXPECT_EQ(Engine::TypeRegistry::Get().Find("SpinnerModule.Spinner"), nullptr);

    ASSERT_TRUE(Engine::CodeModule::Load("Spinner", bytes));
    EXPECT_TRUE(Engine::CodeModule::IsLoaded("Spinner"));
    EXPECT_TRUE(log->ContainsExact("SpinnerModule entry point ran"));
    ASSERT_NE(Engine::TypeRegistry::Get().Find("SpinnerModule.Spinner"), nullptr);
    const Engine::MethodInfo* version = Engine::TypeRegistry::Get().FindMethod("SpinnerModule.Api", "Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->staticCall({}), 7);

    auto go = Engine::GameObject::Create("Spinning");
    EXPECT_TRUE(go->AddComponent("SpinnerModule.Spinner"));
    EXPECT_TRUE(log->ContainsExact("Spinner awake with 3 turns"));

    log->Clear();
    // The refusal must come before the entry point runs a second time.
    EXPECT_FALSE(Engine::CodeModule::Load("Spinner", bytes));
    EXPECT_TRUE(log->Contains("already loaded"));
    EXPECT_FALSE(log->Contains("entry point ran"));
    EXPECT_EQ(Engine::CodeModule::LoadedModules(), std::vector<std::string>{"Spinner"});
}

TEST_F(CodeModuleTest, RefusesBytesThatAreNoLibrary) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string full = ModuleBytes();
    // The truncated case keeps the real first 512 bytes, so a look at the opening bytes alone
    // would not refuse it.
    const Case cases[] = {
        {"Empty", ""},
        {"Text", "print('hello')"},
        {"Truncated", full.substr(0, 512)},
    };
    for (const auto& c : cases) {
        log->Clear();
        EXPECT_FALSE(Engine::CodeModule::Load(c.name, c.bytes)) << c.name;
        EXPECT_FALSE(Engine::CodeModule::IsLoaded(c.name)) << c.name;
        EXPECT_EQ(log->Count(std::string("Code module ") + c.name), 1u) << c.name;
    }
}

}  // namespace
