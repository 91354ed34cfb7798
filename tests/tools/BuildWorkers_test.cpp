/*
 * Checks the two helpers that spread a build's work and clear its folders. The ParallelEach tests
 * count calls through atomics, since the work runs on several threads, and cover complete runs, a
 * failing item and a failing progress callback. The FolderRemover test works on a real tree in a
 * temporary folder.
 */
#include "support/PlayerFixture.h"
#include "tools/qxbundle/FolderRemover.h"
#include "tools/qxbundle/ParallelEach.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using QXTools::FolderRemover;
using QXTools::ParallelEach;

namespace {

TEST(ParallelEach, RunsEveryIndexOnceAndEndsWithFullProgress) {
    for (unsigned jobs : {1u, 2u, 8u})
        for (size_t count : {size_t(0), size_t(1), size_t(300)}) {
            SCOPED_TRACE("jobs " + std::to_string(jobs) + ", count " + std::to_string(count));
            std::vector<std::atomic<int>> runs(count);
            // This vector has no lock, so the test also relies on Run not overlapping its progress
            // calls.
            std::vector<size_t> shown;
            ParallelEach::Run(count, jobs, [&](size_t i) { ++runs[i]; }, [&](size_t done) { shown.push_back(done); });
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << i;
            // With no items, the test makes no demand on whether progress is reported.
            if (count == 0) continue;
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), count);
            EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        }
}

TEST(ParallelEach, TheFailureOfTheLowestIndexWinsAndNothingNewStartsAfterIt) {
    // Index 1 fails late, index 3 at once: the error is index 1's, as in a run in order.
    try {
        // Four jobs let indexes 1 and 3 be under way together, so "three" is normally thrown about
        // 100 ms before "one", and Run must still wait and choose by index rather than by time.
        ParallelEach::Run(8, 4, [](size_t i) {
            if (i == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                throw std::runtime_error("one");
            }
            if (i == 3) throw std::runtime_error("three");
        });
        ADD_FAILURE() << "no failure came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "one");
    }
    // The second run shows that a failure stops the hand-out of work. Each other item takes at
    // least 1 ms, so few of the 2000 should start before index 3 has thrown; the bound of 1000
    // leaves wide room for slow scheduling.
    std::atomic<size_t> ran{0};
    EXPECT_THROW(ParallelEach::Run(2000, 4,
                                   [&](size_t i) {
                                       ++ran;
                                       if (i == 3) throw std::runtime_error("three");
                                       std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                   }),
                 std::runtime_error);
    EXPECT_LT(ran, 1000u);
}

// No item fails here, so the exception can come only from the progress callback. It has to reach
// the caller, and fewer than all 500 items may have run by then.
TEST(ParallelEach, AProgressThatThrowsStopsTheRunCleanly) {
    std::atomic<size_t> ran{0};
    EXPECT_THROW(ParallelEach::Run(
                     500, 4,
                     [&](size_t) {
                         ++ran;
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     },
                     [](size_t) { throw std::runtime_error("stream closed"); }),
                 std::runtime_error);
    EXPECT_LT(ran, 500u);
}

TEST(FolderRemover, RemovesATreeButNotWhatItsLinksPointTo) {
    QXTest::TempDir dir;
    // Every third number goes to a/b/ and the others to a/, which makes 200 files in the deeper
    // folder and 400 above it.
    for (int i = 0; i < 600; ++i) dir.Write("old/" + std::string(i % 3 ? "a/" : "a/b/") + std::to_string(i) + ".bundle", "x");
    fs::create_directories(dir.Path() / "old/empty/deeper");
    dir.Write("outside/keep.txt", "kept");
    // One link points to a folder and one to a file, both outside the tree. A removal that
    // followed the folder link would delete keep.txt.
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "old/a/folder-link");
    fs::create_symlink(dir.Path() / "outside/keep.txt", dir.Path() / "old/file-link");
    std::error_code ec;
    EXPECT_TRUE(FolderRemover::Remove(dir.Path() / "old", ec)) << ec.message();
    // symlink_status looks at the entry itself, so even a dangling link left at this path would
    // count as still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "old")));
    EXPECT_TRUE(fs::exists(dir.Path() / "outside/keep.txt"));
    // Nothing there, or a plain file, is also fine.
    EXPECT_TRUE(FolderRemover::Remove(dir.Path() / "never-made", ec)) << ec.message();
    dir.Write("single.txt", "x");
    EXPECT_TRUE(FolderRemover::Remove(dir.Path() / "single.txt", ec)) << ec.message();
    // A true result alone would not show that the plain file was deleted.
    EXPECT_FALSE(fs::exists(dir.Path() / "single.txt"));
}

}  // namespace
