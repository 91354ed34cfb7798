/*
 * Tests the worker pool's order, thread limit and shutdown. Jobs report back through locals
 * captured by reference, so each test waits for its jobs or shuts the pool down before reading
 * them. Shutdown drops jobs that are still queued, so tests that need every job to run must wait
 * first.
 */
#include "engine/runtime/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using Engine::WorkerPool;

namespace {

TEST(WorkerPool, OneWorkerRunsJobsInSubmissionOrder) {
    WorkerPool pool(1);
    std::mutex mutex;
    std::vector<int> order;
    std::promise<void> allDone;
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(pool.Submit([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            if (i == kJobs - 1) allDone.set_value();
        }));
    // With one worker the last job submitted is also the last to run, so its promise means all 200
    // are done.
    allDone.get_future().wait();
    pool.Shutdown();
    ASSERT_EQ(order.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(WorkerPool, ABurstRunsOnNoMoreThreadsThanWorkers) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done{0};
    constexpr int kJobs = 1000;
    for (int i = 0; i < kJobs; ++i)
        pool.Submit([&] {
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            ++done;
        });
    while (done < kJobs) std::this_thread::yield();
    pool.Shutdown();
    EXPECT_LE(threads.size(), 3u);
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
}

TEST(WorkerPool, ShutdownFinishesRunningJobsAndDropsQueuedOnes) {
    auto pool = std::make_unique<WorkerPool>(1);
    std::promise<void> started;
    std::atomic<bool> firstFinished{false};
    std::atomic<int> laterRan{0};
    pool->Submit([&] {
        started.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        firstFinished = true;
    });
    auto capture = std::make_shared<int>(7);
    std::weak_ptr<int> watch = capture;
    for (int i = 0; i < 10; ++i) pool->Submit([&laterRan, capture] { laterRan += *capture; });
    // Leaves the queued jobs as the only owners of the int, so watch expires exactly when they are
    // destroyed.
    capture.reset();
    // Once the first job has started it holds the only worker for 50 ms, so the other ten are
    // still queued when counted.
    started.get_future().wait();
    EXPECT_EQ(pool->QueuedCount(), 10u);
    pool->Shutdown();
    EXPECT_TRUE(firstFinished);
    EXPECT_EQ(laterRan, 0);
    EXPECT_TRUE(watch.expired());  // the dropped jobs released what they held
    EXPECT_FALSE(pool->Submit([&] { ++laterRan; }));
    // A second Shutdown, and then the destructor, must do nothing more.
    pool->Shutdown();
    pool.reset();
    EXPECT_EQ(laterRan, 0);
}

TEST(WorkerPool, APoolThatNeverRanAJobShutsDown) {
    WorkerPool pool;
    EXPECT_GE(pool.WorkerCount(), 1u);
    EXPECT_LE(pool.WorkerCount(), 4u);
    pool.Shutdown();
}

}  // namespace
