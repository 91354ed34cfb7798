/*
 * Checks that a file can be hashed while another stream is still writing it. The writer reports
 * its progress with Written, then passes the final size and a callback to Finish, and the digest
 * arrives through Outcome, which carries it back to the test thread. Bytes must be flushed to the
 * file before they are announced, because the hasher is given only a path and sizes.
 */
#include "engine/net/StreamHasher.h"
#include "engine/net/TransferTestData.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using QXTest::Md5Of;

std::string Pattern(size_t n) { return QXTest::Pattern(n, 11); }

// The digest a hasher hands over, waited for across threads.
struct Outcome {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<std::string> md5;
    StreamHasher::Done Callback() {
        // The callback keeps a pointer to this Outcome, which must therefore outlive it. Notifying
        // under the lock keeps the waiter from returning, and destroying the condition variable,
        // before the notification is done.
        return [this](std::string digest) {
            std::lock_guard lock(mutex);
            md5 = std::move(digest);
            ready.notify_all();
        };
    }
    // Returns nullopt on timeout. The predicate covers a digest that arrived before the wait
    // began.
    std::optional<std::string> Wait(int ms) {
        std::unique_lock lock(mutex);
        ready.wait_for(lock, std::chrono::milliseconds(ms), [this] { return md5.has_value(); });
        return md5;
    }
};

TEST(StreamHasherTest, HashesAFileWhileItIsWritten) {
    QXTest::TempDir dir;
    fs::path path = dir.Path() / "growing.bin";
    std::string body = Pattern((5 << 20) + 12345);
    std::ofstream out(path, std::ios::binary);
    auto hasher = StreamHasher::Open(path.string());
    ASSERT_TRUE(hasher);
    // Uneven slices, some smaller and some larger than the pool's batch.
    size_t sizes[] = {1000, 700000, 1 << 20, 3, (3 << 20) + 77};
    size_t done = 0;
    for (size_t n : sizes) {
        out.write(body.data() + done, static_cast<std::streamsize>(n));
        out.flush();
        done += n;
        hasher->Written(done);
    }
    // The slices add up to 4,895,384 of 5,255,225 bytes. The last 359,841 are never announced
    // through Written, so Finish has to account for them.
    out.write(body.data() + done, static_cast<std::streamsize>(body.size() - done));
    out.close();
    Outcome outcome;
    hasher->Finish(body.size(), outcome.Callback());
    EXPECT_EQ(outcome.Wait(5000), Md5Of(body));
}

TEST(StreamHasherTest, ShortFileGivesNoDigestAndCancelGivesNothing) {
    QXTest::TempDir dir;
    fs::path path = dir.Path() / "f.bin";
    std::ofstream(path, std::ios::binary) << Pattern(1000);
    {
        // The writer claims more bytes than the file holds.
        auto hasher = StreamHasher::Open(path.string());
        Outcome outcome;
        hasher->Finish(5000, outcome.Callback());
        // An empty string means the callback ran without a digest; nullopt would mean it never
        // ran.
        EXPECT_EQ(outcome.Wait(5000), std::string());
    }
    {
        auto hasher = StreamHasher::Open(path.string());
        Outcome outcome;
        hasher->Cancel();
        hasher->Finish(1000, outcome.Callback());
        EXPECT_FALSE(outcome.Wait(200).has_value());
    }
    EXPECT_FALSE(StreamHasher::Open((dir.Path() / "missing").string()));
}

}  // namespace
