/*
 * Checks the Singleton base class under racing first requests, with a constructor that throws, and
 * beside an object built directly. Each test has its own service type, and those that count
 * constructions have their own global counter, so no test depends on what another has already
 * built.
 */
#include "framework/common/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using QXGame::Common::Singleton;

namespace {

std::atomic<int> g_SlowConstructions{0};

class SlowService : public Singleton<SlowService> {
public:
    SlowService() {
        ++g_SlowConstructions;
        // Long enough that every racing thread arrives while the first is still building.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    int value = 42;
};

TEST(SingletonTest, ConcurrentFirstRequestsConstructOnce) {
    constexpr int kThreads = 16;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<SlowService*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([&, i] {
            ++ready;
            while (!go.load()) std::this_thread::yield();
            // Each thread writes only its own slot, so the vector needs no lock.
            seen[static_cast<size_t>(i)] = &SlowService::Instance();
        });
    }
    while (ready.load() < kThreads) std::this_thread::yield();
    // All 16 threads are spinning by now, so this one store releases them together and their first
    // requests overlap.
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_SlowConstructions.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(seen[0]->value, 42);
    EXPECT_EQ(&SlowService::Instance(), seen[0]);
}

int g_FlakyAttempts = 0;

class FlakyService : public Singleton<FlakyService> {
public:
    FlakyService() {
        // Attempts 1 and 2 throw and attempt 3 succeeds. The counter is raised before the text is
        // built, so the first message says "attempt 1".
        if (++g_FlakyAttempts < 3) throw std::runtime_error("not ready, attempt " + std::to_string(g_FlakyAttempts));
    }
};

TEST(SingletonTest, ThrowingConstructorPropagatesAndIsRetried) {
    try {
        FlakyService::Instance();
        // Reached only if nothing was thrown.
        FAIL() << "the constructor's failure must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not ready, attempt 1");
    }
    EXPECT_THROW(FlakyService::Instance(), std::runtime_error);
    // The lock was released on the failing paths: a third request gets through and builds it.
    FlakyService& built = FlakyService::Instance();
    EXPECT_EQ(g_FlakyAttempts, 3);
    EXPECT_EQ(&FlakyService::Instance(), &built);
    // Still 3, so the repeated request returned the built object without running the constructor
    // again.
    EXPECT_EQ(g_FlakyAttempts, 3);
}

class PlainService : public Singleton<PlainService> {};

TEST(SingletonTest, DirectConstructionIsNotTheSingleton) {
    PlainService own;
    // The base class does not stop a caller from building a separate object, and doing so does not
    // register it as the shared one.
    EXPECT_NE(&own, &PlainService::Instance());
    EXPECT_EQ(&PlainService::Instance(), &PlainService::Instance());
}

}  // namespace
