#include "engine/sdk/AndroidClass.h"
#include "engine/sdk/AndroidObject.h"
#include "engine/sdk/AndroidProxy.h"
#include "engine/sdk/AndroidRuntime.h"
#include "engine/sdk/PaymentLibraryStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Engine;

namespace {

class Listener : public AndroidProxy {
public:
    Listener() : AndroidProxy(PaymentLibraryStandIn::ListenerInterface) {}
    AndroidValue Invoke(const std::string& method, const std::vector<AndroidValue>& args) override {
        // Other method names go to the base class. For this one the argument types must match
        // exactly: std::get throws on another type and at() on a missing argument.
        if (method != "OnPayFinish") return AndroidProxy::Invoke(method, args);
        code = std::get<int32_t>(args.at(0));
        result = std::get<std::string>(args.at(1));
        // Kept so that a test can tell which thread the call came in on.
        thread = std::this_thread::get_id();
        return {};
    }
    int code = 0;
    std::string result;
    std::thread::id thread;
};

class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { AndroidRuntime::Get().InternalReset(); }
    void TearDown() override { AndroidRuntime::Get().InternalReset(); }
    AndroidObject Activity() { return AndroidClass(AndroidRuntime::PlayerClassName).GetStaticObject("currentActivity"); }
};

TEST_F(AndroidBridgeTest, UnknownNamesFailAsOnTheAndroidSide) {
    EXPECT_THROW(AndroidObject("com.example.Missing"), AndroidException);
    EXPECT_THROW(AndroidClass("com.example.Missing"), AndroidException);
    EXPECT_THROW(AndroidClass(AndroidRuntime::PlayerClassName).GetStatic("noSuchField"), AndroidException);
    AndroidObject bridge(PaymentLibraryStandIn::AndroidClassName);
    // The class exists here and only the method is unknown, unlike in the first two checks.
    EXPECT_THROW(bridge.Call("Refund", {std::string("x")}), AndroidException);
}

TEST_F(AndroidBridgeTest, PlayerClassExposesTheRunningActivity) {
    AndroidObject first = Activity();
    AndroidObject second = Activity();
    EXPECT_EQ(first.ClassName(), AndroidRuntime::ActivityClassName);
    // The two wrappers are separate objects, but both must refer to one and the same activity.
    EXPECT_EQ(first.Instance(), second.Instance());
}

TEST_F(AndroidBridgeTest, CustomClassesAnswerStaticCallsAndEveryCrossingIsRecorded) {
    AndroidClassDefinition def;
    def.name = "com.example.Clock";
    def.staticFields["zone"] = std::string("UTC");
    def.staticMethods["twice"] = [](const std::vector<AndroidValue>& a) -> AndroidValue { return std::get<int32_t>(a.at(0)) * 2; };
    AndroidRuntime::Get().RegisterClass(def);
    AndroidClass clock("com.example.Clock");
    EXPECT_EQ(std::get<std::string>(clock.GetStatic("zone")), "UTC");
    // The explicit int32_t selects the variant alternative that the lambda reads back with
    // std::get.
    EXPECT_EQ(std::get<int32_t>(clock.CallStatic("twice", {int32_t{21}})), 42);
    auto calls = AndroidRuntime::Get().Calls();
    // Only the field read and the method call count; registering the class and constructing its
    // wrapper leave no record.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, AndroidCall::Kind::GetStatic);
    EXPECT_EQ(calls[1].member, "twice");
}

TEST_F(AndroidBridgeTest, PaymentLibraryChecksItsInitArgumentsAndRecordsOrders) {
    AndroidObject bridge(PaymentLibraryStandIn::AndroidClassName);
    auto library = PaymentLibraryStandIn::Latest();
    ASSERT_EQ(library, bridge.Instance());
    auto listener = std::make_shared<Listener>();
    // Init expects the activity, the sandbox flag and the listener; here the first two are
    // swapped.
    EXPECT_THROW(bridge.Call("Init", {true, Activity().AsValue(), std::shared_ptr<AndroidProxy>(listener)}), AndroidException)
        << "arguments out of order";
    // The position is right, but the proxy was made for another interface name, which must be
    // refused as well.
    auto wrong = std::make_shared<AndroidProxy>("com.example.OtherListener");
    EXPECT_THROW(bridge.Call("Init", {Activity().AsValue(), true, wrong}), AndroidException);
    // A refused Init leaves nothing behind, so the single entry found further down comes from the
    // valid call.
    EXPECT_TRUE(library->Inits().empty());

    bridge.Call("Init", {Activity().AsValue(), true, std::shared_ptr<AndroidProxy>(listener)});
    bridge.Call("Pay", {std::string("https://pay.example/order?id=1&sig=a b")});
    ASSERT_EQ(library->Inits().size(), 1u);
    EXPECT_TRUE(library->Inits()[0].sandbox);
    // The order text arrives unchanged, its space included: nothing on the way escapes it.
    EXPECT_EQ(library->Orders(), std::vector<std::string>{"https://pay.example/order?id=1&sig=a b"});
}

TEST_F(AndroidBridgeTest, ResultsReachTheListenerFromTheLibraryThread) {
    AndroidObject bridge(PaymentLibraryStandIn::AndroidClassName);
    auto library = PaymentLibraryStandIn::Latest();
    // Before Init there is nobody to tell, and the return value says so.
    EXPECT_FALSE(library->ReportResult(0, "no listener yet"));
    auto listener = std::make_shared<Listener>();
    bridge.Call("Init", {Activity().AsValue(), false, std::shared_ptr<AndroidProxy>(listener)});
    std::thread::id from;
    EXPECT_TRUE(library->ReportResult(3, "paid", &from));
    // Both thread ids start out with the same default value and would compare equal even if
    // nothing had run; the code and the text prove that the listener was really called.
    EXPECT_EQ(listener->code, 3);
    EXPECT_EQ(listener->result, "paid");
    EXPECT_EQ(listener->thread, from);
    EXPECT_NE(from, std::this_thread::get_id());
    // Calls from the library into the engine are recorded like those going out.
    EXPECT_EQ(AndroidRuntime::Get().Calls().back().kind, AndroidCall::Kind::ProxyInvoke);
}

}  // namespace
