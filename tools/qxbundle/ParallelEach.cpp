/*
 * Spreads indexed tasks over threads that draw from one counter, while the calling thread waits on
 * a condition variable and reports. The counters and the stored failure are shared under one
 * mutex; work and progress run with it released, so tasks overlap and a slow progress line holds
 * up no worker. With one job or one index no thread is made, and an exception leaves Run straight
 * from the loop.
 */
#include "tools/qxbundle/ParallelEach.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace QXTools {

unsigned ParallelEach::DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void ParallelEach::Run(size_t count, unsigned jobs, const std::function<void(size_t)>& work, const std::function<void(size_t)>& progress) {
    if (jobs <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            work(i);
            if (progress) progress(i + 1);
        }
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0, done = 0, running = 0;
    bool failed = false;
    size_t failedIndex = 0;
    std::exception_ptr failure;
    auto loop = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (!failed && next < count) {
            const size_t i = next++;
            ++running;
            lock.unlock();
            std::exception_ptr error;
            try {
                work(i);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            --running;
            ++done;
            // Tasks already running may fail after the first failure, and the lowest index wins:
            // if 7 fails and then 5, 5 < 7 replaces the stored error.
            if (error && (!failed || i < failedIndex)) {
                failed = true;
                failedIndex = i;
                failure = error;
            }
            changed.notify_all();
        }
    };
    const unsigned threads = static_cast<unsigned>(std::min<size_t>(jobs, count));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    // Whatever goes wrong on this thread (a thread that can not start, a progress line
    // that throws) stops the handing out, and the threads are joined before it leaves.
    auto stop = [&](std::exception_ptr error) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failed) {
            failed = true;
            // next is above every index handed out, so a task that still fails takes over: with 0
            // to 3 handed out this stores 4, and a failure of 3 replaces it.
            failedIndex = next;
            failure = error;
        }
    };
    try {
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(loop);
    } catch (...) {
        stop(std::current_exception());
    }
    if (pool.empty()) std::rethrow_exception(failure);
    size_t shown = 0;
    {
        std::unique_lock<std::mutex> lock(mutex);
        auto finished = [&] { return running == 0 && (failed || next >= count); };
        while (!finished()) {
            // Also woken now and then, so one long task still shows what it has done.
            const bool ended = changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return done != shown || finished(); });
            // When nothing is to be reported, shown still has to catch up with done, or the next
            // wait would return at once and spin.
            if ((ended && done == shown) || failed || !progress) {
                shown = done;
                continue;
            }
            shown = done;
            lock.unlock();
            try {
                progress(shown);
            } catch (...) {
                stop(std::current_exception());
            }
            lock.lock();
        }
    }
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    // Tasks may end while progress runs and finish the loop unreported: with shown 8 and done 10,
    // this reports 10.
    if (progress && shown != done) progress(done);
}

}  // namespace QXTools
