// The payment bridge keeps its Android objects for the process, as on a phone. The
// first test needs a process where Init has not run yet: it comes first in the
// first file of this folder, and ctest runs every test in a process of its own.
#include "framework/sdk/QXPayMgr.h"

#include "engine/core/Debug.h"
#include "engine/sdk/AndroidRuntime.h"
#include "engine/sdk/PaymentLibraryStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using QXPay::QXPayMgr;

namespace {

struct Received {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> results;
    std::vector<std::thread::id> threads;
    QXPayMgr::PayCallback Callback() {
        return [this](int code, const std::string& result) {
            std::lock_guard<std::mutex> hold(mutex);
            results.emplace_back(code, result);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

class QXPayMgrTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    std::shared_ptr<Engine::PaymentLibraryStandIn> Library() { return Engine::PaymentLibraryStandIn::Latest(); }
    Engine::LogCapture log;
};

TEST_F(QXPayMgrTest, PayBeforeInitReportsAFailureAndAResultWithoutRequestIsDropped) {
    ASSERT_EQ(Engine::PaymentLibraryStandIn::InstanceCount(), 0) << "this test needs a process without Init";
    Received early;
    QXPayMgr::Pay("order-0", early.Callback());
    ASSERT_EQ(early.results.size(), 1u);
    EXPECT_EQ(early.results[0].first, QXPayMgr::NotInitializedCode);
    EXPECT_TRUE(log.Contains("QXPay Pay before Init"));

    QXPayMgr::Init(false);
    ASSERT_TRUE(Library()->ReportResult(5, "late"));
    EXPECT_TRUE(log.ContainsExact("QXPay SDK OnPayFinish, code:5, result:late"));
    EXPECT_EQ(early.results.size(), 1u) << "the refused request left no callback behind";
    EXPECT_TRUE(Library()->Orders().empty());
}

TEST_F(QXPayMgrTest, InitTakesActivityAndBridgeOnceAndHandsOverAFreshListener) {
    QXPayMgr::Init(true);
    QXPayMgr::Init(false);
    EXPECT_EQ(Engine::PaymentLibraryStandIn::InstanceCount(), 1);
    EXPECT_GE(log.Count("QXPay Init"), 2u);
    auto inits = Library()->Inits();
    ASSERT_GE(inits.size(), 2u);
    const auto& first = inits[inits.size() - 2];
    const auto& second = inits.back();
    EXPECT_EQ(first.activity->ClassName(), Engine::AndroidRuntime::ActivityClassName);
    EXPECT_EQ(first.activity, second.activity);
    EXPECT_TRUE(first.sandbox);
    EXPECT_FALSE(second.sandbox);
    EXPECT_EQ(second.listener->InterfaceName(), "com.qxworks.qxpaysdklibrary.QXPayListener");
    EXPECT_NE(first.listener, second.listener);
}

TEST_F(QXPayMgrTest, BothResultsOfTwoRequestsReachTheSecondCallbackOnTheListenerThread) {
    QXPayMgr::Init(false);
    Received one, two;
    QXPayMgr::Pay("https://pay.example/a?x=1&y=2", one.Callback());
    QXPayMgr::Pay("https://pay.example/b", two.Callback());
    std::thread::id libraryThread;
    ASSERT_TRUE(Library()->ReportResult(0, "first", &libraryThread));
    ASSERT_TRUE(Library()->ReportResult(1, "second"));
    EXPECT_TRUE(one.results.empty());
    ASSERT_EQ(two.results.size(), 2u);
    EXPECT_EQ(two.results[0], std::make_pair(0, std::string("first")));
    EXPECT_EQ(two.results[1], std::make_pair(1, std::string("second")));
    EXPECT_EQ(two.threads[0], libraryThread);
    EXPECT_NE(two.threads[0], std::this_thread::get_id());
    auto orders = Library()->Orders();
    ASSERT_GE(orders.size(), 2u);
    EXPECT_EQ(orders[orders.size() - 2], "https://pay.example/a?x=1&y=2");
}

// The library reports while the game keeps paying: every report lands in one whole callback.
TEST_F(QXPayMgrTest, ConcurrentPayAndResultsNeverTearTheCallback) {
    QXPayMgr::Init(false);
    std::atomic<int> delivered{0};
    QXPayMgr::Pay("first", [&](int, const std::string&) { ++delivered; });
    auto listener = Library()->Inits().back().listener;
    constexpr int kReports = 2000;
    std::thread library([&] {
        for (int i = 0; i < kReports; ++i)
            Engine::AndroidRuntime::Get().InvokeProxy(listener, "OnPayFinish", {int32_t{i}, std::string("r")});
    });
    for (int i = 0; i < kReports; ++i)
        QXPayMgr::Pay("order", [&delivered, tag = std::string(64, 'x')](int, const std::string&) { delivered += !tag.empty(); });
    library.join();
    EXPECT_EQ(delivered.load(), kReports);
}

}  // namespace
