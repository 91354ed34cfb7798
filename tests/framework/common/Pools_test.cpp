/*
 * Checks two object pools and a queue, all of which pass objects around as shared pointers. One
 * typed suite runs the same ordering tests against ClassPool and SafeClassPool, and separate tests
 * pin down how each treats a recycled null. The threaded tests gather their evidence in counters
 * while the threads run and judge it only after every join.
 */
#include "framework/common/ClassPool.h"
#include "framework/common/SafeClassPool.h"
#include "framework/common/SafeQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Bullet {
    int damage = 0;
    // Atomic so that a thread can mark the object as taken and learn its earlier state in one
    // step.
    std::atomic<bool> inUse{false};
};

template <class Pool>
class PoolOrderTest : public ::testing::Test {};
using PoolKinds = ::testing::Types<QXGame::Common::ClassPool<Bullet>, QXGame::SafeClassPool<Bullet>>;
TYPED_TEST_SUITE(PoolOrderTest, PoolKinds);

TYPED_TEST(PoolOrderTest, HandsOutNewObjectsThenTheEarliestRecycled) {
    TypeParam pool(8);
    auto a = pool.GetClass();
    auto b = pool.GetClass();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->damage = 7;
    pool.RecycleClass(a);
    pool.RecycleClass(b);
    auto first = pool.GetClass();
    auto second = pool.GetClass();
    EXPECT_EQ(first, a);
    EXPECT_EQ(first->damage, 7) << "recycling does not reset";
    EXPECT_EQ(second, b);
    // Both recycled objects are still held here, so nothing is idle and the pool has to build a
    // third one.
    auto third = pool.GetClass();
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
}

TYPED_TEST(PoolOrderTest, ClearMakesTheNextRequestBuildANewObject) {
    TypeParam pool;
    auto a = pool.GetClass();
    pool.RecycleClass(a);
    pool.Clear();
    // The test still holds the old object, so a new one cannot reuse its address and different
    // pointers prove different objects.
    EXPECT_NE(pool.GetClass(), a);
}

TYPED_TEST(PoolOrderTest, KeepsOrderAcrossGrowingPastItsInitialCapacity) {
    TypeParam pool(2);
    std::vector<std::shared_ptr<Bullet>> made;
    // Keeping every pointer leaves the pool with nothing idle, so all nine objects are distinct.
    for (int i = 0; i < 9; ++i) made.push_back(pool.GetClass());
    pool.RecycleClass(made[0]);
    pool.RecycleClass(made[1]);
    EXPECT_EQ(pool.GetClass(), made[0]);  // head moves, then the ring grows around it
    // Object 1 is still waiting and seven more join it, so eight are idle in a pool built with 2.
    // They must come out as 1, 2, up to 8.
    for (int i = 2; i < 9; ++i) pool.RecycleClass(made[i]);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(pool.GetClass(), made[i]) << i;
}

TEST(ClassPoolTest, AcceptsNullAndAnObjectAlreadyIdle) {
    // Nothing is refused: a recycled null comes back out in its turn, and an object
    // recycled twice is handed out twice.
    QXGame::Common::ClassPool<Bullet> pool;
    auto a = pool.GetClass();
    pool.RecycleClass(nullptr);
    pool.RecycleClass(a);
    pool.RecycleClass(a);
    // The null and both entries for the same object count separately.
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(pool.GetClass(), nullptr);
    EXPECT_EQ(pool.GetClass(), a);
    EXPECT_EQ(pool.GetClass(), a);
    EXPECT_NE(pool.GetClass(), nullptr);  // empty again: a new one
}

TEST(SafeClassPoolTest, RecycledNullLooksLikeAnEmptyPool) {
    QXGame::SafeClassPool<Bullet> pool;
    pool.RecycleClass(nullptr);
    // ClassPool returns the null at this point; here the caller gets an object.
    EXPECT_NE(pool.GetClass(), nullptr);
}

TEST(SafeQueueTest, FirstInFirstOutAndNullWhenEmpty) {
    QXGame::SafeQueue<int> queue(1);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    // Five items go into a queue built with 1, so that number does not limit how many it holds.
    for (int i = 0; i < 5; ++i) queue.Enqueue(std::make_shared<int>(i));
    EXPECT_EQ(queue.Count(), 5);
    EXPECT_EQ(*queue.Dequeue(), 0);
    EXPECT_EQ(*queue.Dequeue(), 1);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

// Two producers of 10,000 items each and one consumer that waits for all 20,000.
TEST(SafeQueueTest, ThreeThreadsLoseAndDuplicateNothing) {
    constexpr int kPerProducer = 10000;
    QXGame::SafeQueue<int> queue;
    auto produce = [&queue](int base) {
        // The base keeps the two ranges apart: 0 to 9999 and 10000 to 19999.
        for (int i = 0; i < kPerProducer; ++i) queue.Enqueue(std::make_shared<int>(base + i));
    };
    std::vector<int> seen(2 * kPerProducer, 0);
    // Starting at -1 lets item 0 pass the strict comparison below.
    std::vector<int> lastFromProducer{-1, -1};
    bool inOrder = true;
    std::thread consumer([&] {
        int received = 0;
        while (received < 2 * kPerProducer) {
            auto item = queue.Dequeue();
            // An empty queue answers null at once instead of waiting, so the consumer has to poll.
            if (!item) {
                std::this_thread::yield();
                continue;
            }
            ++received;
            ++seen.at(*item);
            // Integer division recovers the producer: 12345 / 10000 is 1, the second one.
            int producer = *item / kPerProducer;
            inOrder = inOrder && *item > lastFromProducer[producer];
            lastFromProducer[producer] = *item;
        }
    });
    std::thread first(produce, 0);
    std::thread second(produce, kPerProducer);
    first.join();
    second.join();
    // The plain variables the consumer writes may be read only after this join.
    consumer.join();
    EXPECT_EQ(queue.Count(), 0);
    for (int i = 0; i < 2 * kPerProducer; ++i) ASSERT_EQ(seen[i], 1) << "item " << i;
    EXPECT_TRUE(inOrder) << "each producer's items arrive in its own order";
}

// Four threads take and give back objects; no object is ever held by two at once.
TEST(SafeClassPoolTest, ConcurrentGetAndRecycleNeverShareAnObject) {
    QXGame::SafeClassPool<Bullet> pool;
    std::atomic<int> shared{0};
    auto work = [&] {
        for (int i = 0; i < 5000; ++i) {
            auto b = pool.GetClass();
            // exchange returns the old value, so true means another thread holds the same object.
            if (b->inUse.exchange(true)) ++shared;
            b->damage = i;
            // This must come before the recycle. Once the object is back, another thread may take
            // it and would count a flag not yet cleared as sharing.
            b->inUse = false;
            pool.RecycleClass(std::move(b));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    EXPECT_EQ(shared.load(), 0);
}

}  // namespace
