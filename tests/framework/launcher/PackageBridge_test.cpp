/*
 * Checks that a call given by type name, method name and arguments reaches the matching method in
 * the package. SetUp registers a static method, an instance method and one that throws under one
 * type; the first two record their arguments in g_Received. The tests then compare those records,
 * the count of constructed objects and the log line that tells static from instance calls.
 */
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "framework/launcher/PackageBridge.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using QXGame::PackageBridge;
using QXGame::ScriptArgs;

namespace {

// A package class with a parameterless constructor, as the game code would call.
class PackageShop : public Engine::Object {
    QX_OBJECT("Game.PackageShop")
public:
    // Tells the two call paths apart: a static call must leave it at 0, an instance call raises it
    // to 1.
    static inline int constructed = 0;
    PackageShop() { ++constructed; }
};
QX_REGISTER_ROOT_TYPE(PackageShop)

std::vector<ScriptArgs> g_Received;

class PackageBridgeTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Received.clear();
        PackageShop::constructed = 0;
        auto& registry = Engine::TypeRegistry::Get();
        // The closing 2 is the number of parameters: of four arguments given, the method receives
        // the first two.
        registry.RegisterMethod(
            "Game.PackageShop", "Pay",
            [](const Engine::MethodArgs& a) {
                g_Received.push_back(a);
                return nlohmann::json();
            },
            2);
        registry.RegisterInstanceMethod(
            "Game.PackageShop", "Open",
            [](Engine::Object& self, const Engine::MethodArgs& a) {
                if (self.TypeName() != "Game.PackageShop") throw std::logic_error("wrong instance");
                g_Received.push_back(a);
                return nlohmann::json();
            },
            1);
        registry.RegisterMethod("Game.PackageShop", "Fail", [](const Engine::MethodArgs&) -> nlohmann::json {
            throw std::runtime_error("payment refused");
        });
    }
};

TEST_F(PackageBridgeTest, PassesOnlyTheLeadingArguments) {
    PackageBridge::CallPackageMethod("Game.PackageShop", "Pay", {"item", 3, true, "extra"});
    ASSERT_EQ(g_Received.size(), 1u);
    EXPECT_EQ(g_Received[0], (ScriptArgs{"item", 3}));
    EXPECT_TRUE(log->ContainsExact("调用包体中转发函数：静态函数"));
    EXPECT_EQ(PackageShop::constructed, 0);
}

TEST_F(PackageBridgeTest, FewerArgumentsArePassedAsGiven) {
    PackageBridge::CallPackageMethod("Game.PackageShop", "Pay", {"item"});
    ASSERT_EQ(g_Received.size(), 1u);
    EXPECT_EQ(g_Received[0], (ScriptArgs{"item"}));
}

TEST_F(PackageBridgeTest, InstanceMethodRunsOnANewInstance) {
    // The text after the first comma qualifies the type name; the lookup must still find the type
    // registered under the bare name.
    PackageBridge::CallPackageMethod("Game.PackageShop, GameCode, Version=1.0.0.0", "Open", {"page", 7});
    ASSERT_EQ(g_Received.size(), 1u);
    EXPECT_EQ(g_Received[0], (ScriptArgs{"page"}));
    EXPECT_EQ(PackageShop::constructed, 1);
    EXPECT_TRUE(log->ContainsExact("调用包体中转发函数：动态函数"));
}

TEST_F(PackageBridgeTest, UnknownTypeOrMethodDoesNothing) {
    PackageBridge::CallPackageMethod("Game.NoSuchClass", "Pay", {1});
    PackageBridge::CallPackageMethod("Game.PackageShop", "NoSuchMethod", {1});
    EXPECT_TRUE(g_Received.empty());
    // An unknown target is ignored silently, without even a log line.
    EXPECT_TRUE(log->Texts().empty());
}

TEST_F(PackageBridgeTest, FailureInsideTheMethodPropagates) {
    EXPECT_THROW(PackageBridge::CallPackageMethod("Game.PackageShop", "Fail", {}), std::runtime_error);
    // The forwarding line is written only for a call that returned, so a throwing method leaves
    // none.
    EXPECT_FALSE(log->Contains("调用包体中转发函数"));
}

}  // namespace
