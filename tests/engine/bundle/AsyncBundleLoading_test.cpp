// Many asynchronous bundle and asset requests at once, on the Player's shared workers:
// completion order, content, unloading while reads are queued, and Player teardown
// while requests are pending.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/AssetBundleRequest.h"
#include "engine/bundle/BundleBytes.h"
#include "engine/bundle/BundleReader.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/platform/Application.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/GC.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorkerPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

// Ten bundles of twenty assets make 200 requests. Asset a of bundle b is request b * kAssets + a,
// so asset 7 of bundle 3 is number 67.
constexpr int kBundles = 10;
constexpr int kAssets = 20;

std::string AssetName(int b, int a) { return "Assets/B" + std::to_string(b) + "/t" + std::to_string(a) + ".txt"; }
// The numbers make each text different, so a result handed to the wrong request shows up. The run
// of 300 equal characters gives the compressed variant something to compress.
std::string AssetText(int b, int a) { return "bundle " + std::to_string(b) + " asset " + std::to_string(a) + std::string(300, 'x'); }

// Linux keeps one directory per thread of the process under /proc/self/task, so counting them
// gives the number of live threads.
size_t ThreadCount() {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/task")) n += e.is_directory() ? 1 : 0;
    return n;
}

// Starts a bundle load while it is destroyed, as the Player's teardown destroys it.
class LoadOnDestroy : public ScriptComponent {
    QX_OBJECT("AsyncBundleLoadOnDestroy")
public:
    // Both fields are static because the engine creates and destroys the component: the test sets
    // the path beforehand and picks up the request after the object is gone.
    static inline std::string path;
    static inline std::shared_ptr<AssetBundleCreateRequest> started;

protected:
    void OnDestroy() override { started = AssetBundle::LoadFromFileAsync(path); }
};
QX_REGISTER_TYPE(LoadOnDestroy, ScriptComponent)

class AsyncBundleLoadingTest : public QXTest::PlayerFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        for (int b = 0; b < kBundles; ++b) {
            BundleWriter w;
            // The -1 means the entry has no parent, which makes it a main asset that can be found
            // by name. The last argument chooses whether it is stored or compressed.
            for (int a = 0; a < kAssets; ++a) w.Add(BundleEntryType::TextAsset, AssetName(b, a), AssetText(b, a), -1, GetParam());
            paths.push_back(package.Write("b/" + std::to_string(b) + ".bundle", w.Build()).string());
        }
    }

    // Every asset of every bundle requested at once; `order` gets each request's number as it completes.
    std::vector<std::shared_ptr<AssetBundleRequest>> RequestAll(const std::vector<Ref<AssetBundle>>& bundles, std::vector<int>& order) {
        std::vector<std::shared_ptr<AssetBundleRequest>> requests;
        for (int b = 0; b < kBundles; ++b)
            for (int a = 0; a < kAssets; ++a) {
                auto request = bundles[static_cast<size_t>(b)]->LoadAssetAsync<TextAsset>(AssetName(b, a));
                // The number is taken before the push, so the first request is 0. The handler
                // keeps a reference to `order`, so the caller's vector has to outlive every
                // completion.
                int number = static_cast<int>(requests.size());
                request->completed.Add([&order, number](AsyncOperation*) { order.push_back(number); });
                requests.push_back(request);
            }
        return requests;
    }

    std::vector<Ref<AssetBundle>> LoadAllBundles() {
        std::vector<Ref<AssetBundle>> bundles;
        for (auto& p : paths) bundles.push_back(AssetBundle::LoadFromFile(p));
        return bundles;
    }

    std::vector<std::string> paths;
};

TEST_P(AsyncBundleLoadingTest, ManyRequestsCompleteTogetherInTheNextFrameInStartOrder) {
    size_t threadsBefore = ThreadCount();
    std::vector<int> bundleOrder;
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> creates;
    for (int b = 0; b < kBundles; ++b) {
        creates.push_back(AssetBundle::LoadFromFileAsync(paths[static_cast<size_t>(b)]));
        creates.back()->completed.Add([&bundleOrder, b](AsyncOperation*) { bundleOrder.push_back(b); });
    }
    // A single step has to finish all ten loads. The workers may finish reading in another order,
    // but the handlers must still run in the order the loads were started.
    player->Step();
    std::vector<int> expected;
    for (int b = 0; b < kBundles; ++b) expected.push_back(b);
    EXPECT_EQ(bundleOrder, expected);
    std::vector<Ref<AssetBundle>> bundles;
    for (auto& c : creates) {
        ASSERT_TRUE(c->IsDone());
        ASSERT_TRUE(c->GetAssetBundle());
        bundles.push_back(c->GetAssetBundle());
    }

    std::vector<int> order;
    auto requests = RequestAll(bundles, order);
    // The reads go to a few shared workers, not a thread per request.
    EXPECT_LE(ThreadCount(), threadsBefore + player->Workers()->WorkerCount());
    EXPECT_LE(player->Workers()->WorkerCount(), 4u);
    int startFrame = Time::FrameCount();
    // Starting 200 requests completes none of them on the spot, whatever the workers have already
    // read.
    for (auto& r : requests) EXPECT_FALSE(r->IsDone());
    player->Step();
    EXPECT_EQ(Time::FrameCount(), startFrame + 1);
    ASSERT_EQ(order.size(), requests.size());
    // Request i must be the i-th to complete, across bundle borders as well: 19 is the last asset
    // of bundle 0 and 20 the first of bundle 1.
    for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i));
    for (int b = 0; b < kBundles; ++b)
        for (int a = 0; a < kAssets; ++a) {
            auto& r = requests[static_cast<size_t>(b * kAssets + a)];
            ASSERT_TRUE(r->IsDone());
            EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
            auto text = r->GetAsset<TextAsset>();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetText(), AssetText(b, a));
            // The same object a synchronous load gives.
            EXPECT_EQ(text, bundles[static_cast<size_t>(b)]->LoadAsset<TextAsset>(AssetName(b, a)));
        }
    // Further frames must not run any handler a second time, which would make `order` longer than
    // the list of requests.
    player->StepFrames(3);
    EXPECT_EQ(order.size(), requests.size());
}

TEST_P(AsyncBundleLoadingTest, WaitingForAQueuedRequestReadsItAtOnce) {
    auto bundles = LoadAllBundles();
    std::vector<int> order;
    auto requests = RequestAll(bundles, order);
    // The last request has 199 others started before it, so waiting for it shows whether it can
    // overtake them.
    auto& last = requests.back();
    last->WaitForCompletion();
    ASSERT_TRUE(last->IsDone());
    ASSERT_TRUE(last->GetAsset<TextAsset>());
    EXPECT_EQ(last->GetAsset<TextAsset>()->GetText(), AssetText(kBundles - 1, kAssets - 1));
    // Only request 199 has completed. Waiting for one request does not complete the ones before
    // it.
    EXPECT_EQ(order, std::vector<int>{static_cast<int>(requests.size()) - 1});
    player->Step();
    ASSERT_EQ(order.size(), requests.size());
    // The order is now 199, 0, 1, up to 198, so the last number is the size of 200 less 2.
    EXPECT_EQ(order.back(), static_cast<int>(requests.size()) - 2);  // the rest in start order
}

TEST_P(AsyncBundleLoadingTest, UnloadingWhileReadsAreQueuedGivesNoAssetsAndFreesTheBundle) {
    auto bundles = LoadAllBundles();
    // Every worker held busy, so that all reads stay queued while the bundles unload.
    std::promise<void> release;
    // The shared future is copied into one blocking job per worker. A single set_value then lets
    // all of them go.
    std::shared_future<void> released = release.get_future().share();
    auto& workers = *player->Workers();
    for (size_t i = 0; i < workers.WorkerCount(); ++i) workers.Submit([released] { released.wait(); });
    // Weak pointers let the test see the readers' lifetime without extending it. Holding a shared
    // one here would keep the bytes alive and spoil the check.
    std::weak_ptr<const BundleReader> reader0 = bundles[0]->InternalReader(), reader1 = bundles[1]->InternalReader();
    std::vector<int> order;
    auto requests = RequestAll(bundles, order);
    bundles[0]->Unload(true);
    bundles[1]->Unload(false);
    // Queued reads do not keep an unloaded bundle's bytes alive.
    EXPECT_TRUE(reader0.expired());
    EXPECT_TRUE(reader1.expired());
    release.set_value();
    player->Step();
    ASSERT_EQ(order.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(requests[i]->IsDone());
        // Requests 0 to 39 belong to the two unloaded bundles and give null; from 40 on each has
        // its asset. Bundle 1 was unloaded with false, so keeping loaded objects does not extend
        // to reads that were still pending.
        EXPECT_EQ(static_cast<bool>(requests[i]->GetAsset()), i >= 2 * kAssets);
    }
    // An unload during a read is an ordinary event: the requests end without an asset and no error
    // is logged.
    for (auto& line : log->Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
}

TEST_P(AsyncBundleLoadingTest, ARequestLetGoOfStillCompletesAndIsFreed) {
    auto bundles = LoadAllBundles();
    int calls = 0;
    std::weak_ptr<AssetBundleRequest> weak;
    {
        auto request = bundles[3]->LoadAssetAsync<TextAsset>(AssetName(3, 7));
        request->completed.Add([&calls](AsyncOperation* op) {
            auto* r = static_cast<AssetBundleRequest*>(op);
            // A right result adds 1 and a wrong one 100, so the total tells the cases apart: 1 is
            // one good call, 2 a repeated one and 100 a call with the wrong content.
            calls += r->GetAsset<TextAsset>() && r->GetAsset<TextAsset>()->GetText() == AssetText(3, 7) ? 1 : 100;
        });
        // After this block the test holds no reference of its own. The engine has to keep the
        // request alive until its handler has run, and let go of it afterwards.
        weak = request;
    }
    player->Step();
    EXPECT_EQ(calls, 1);
    // A worker that popped the finished job may still be letting go of it.
    for (int i = 0; i < 2000 && !weak.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(weak.expired());
}

TEST_P(AsyncBundleLoadingTest, TearingThePlayerDownAbandonsPendingRequests) {
    auto bundles = LoadAllBundles();
    int calls = 0;
    // Bundle loads and asset loads are kept through their common base, so that the same teardown
    // checks run over both.
    std::vector<std::shared_ptr<BundleLoadOperation>> pending;
    for (auto& p : paths) pending.push_back(AssetBundle::LoadFromFileAsync(p));
    std::vector<int> order;
    for (auto& r : RequestAll(bundles, order)) pending.push_back(r);
    LoadOnDestroy::path = paths[0];
    // The component's OnDestroy starts one more load while the old Player is being torn down. That
    // request comes too late for any frame of that Player and must be abandoned like the others.
    GameObject::Create("loader")->AddComponent<LoadOnDestroy>();
    RestartPlayer();
    ASSERT_TRUE(LoadOnDestroy::started);
    // Moving empties the static pointer. Otherwise it would keep this request alive past the test,
    // and the check above could pass on a leftover in the next run.
    pending.push_back(std::move(LoadOnDestroy::started));
    for (auto& r : pending) r->completed.Add([&calls](AsyncOperation*) { ++calls; });
    // These are frames of the new Player. They must not pick up requests that were started under
    // the old one.
    player->StepFrames(3);
    for (auto& r : pending) {
        EXPECT_TRUE(r->IsAbandoned());
        r->WaitForCompletion();  // returns at once: there is nothing left to complete into
        // An abandoned request never becomes done, so a loop that waits only for IsDone would not
        // end. Such code has to ask IsAbandoned as well.
        EXPECT_FALSE(r->IsDone());
    }
    EXPECT_EQ(calls, 0);
    // The handlers counted in `calls` were added after the teardown, but those filling `order`
    // were there before it. Neither kind may run.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    // The new Player's own requests are not affected.
    auto fresh = AssetBundle::LoadFromFileAsync(paths[0]);
    EXPECT_FALSE(fresh->IsAbandoned());
    player->Step();
    ASSERT_TRUE(fresh->IsDone());
    EXPECT_TRUE(fresh->GetAssetBundle());
}

TEST_P(AsyncBundleLoadingTest, UnderTheRealClockCompletionsComeInALaterFrame) {
    // The fixture's Player is destroyed first. With the assignment below alone, the new Player
    // would be built while the old one still existed.
    player.reset();
    PlayerOptions options;
    options.packagePath = package.Str();
    options.persistentDataPath = (data.Path() / "real").string();
    options.manualClock = false;
    player = std::make_unique<Player>(options);
    Application::SetTargetFrameRate(-1);
    auto bundles = LoadAllBundles();
    std::vector<int> order;
    std::vector<int> frames;
    auto requests = RequestAll(bundles, order);
    int startFrame = Time::FrameCount();
    // This is a second handler on each request, next to the one RequestAll added. It notes the
    // frame in which the completion ran.
    for (auto& r : requests) r->completed.Add([&frames](AsyncOperation*) { frames.push_back(Time::FrameCount()); });
    // The deadline bounds the loop: if a completion is lost, the size check below fails after 20
    // seconds and the test does not hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (order.size() < requests.size() && std::chrono::steady_clock::now() < deadline) player->RunFrame();
    // Each completes in the first frame after its read, never in the frame that started it.
    ASSERT_EQ(order.size(), requests.size());
    for (int f : frames) EXPECT_GT(f, startFrame);
    for (auto& r : requests) EXPECT_TRUE(r->GetAsset<TextAsset>());
}

TEST_P(AsyncBundleLoadingTest, CompletionsKeepTheirPlaceAmongOtherPostedWorkAndAFailingOneStopsNoOther) {
    auto bundles = LoadAllBundles();
    std::vector<std::string> order;
    auto request = [&](int b, int a, bool fail) {
        auto r = bundles[static_cast<size_t>(b)]->LoadAssetAsync<TextAsset>(AssetName(b, a));
        r->completed.Add([&order, b, a, fail](AsyncOperation*) {
            order.push_back(std::to_string(b) + "/" + std::to_string(a));
            // The throw comes after the entry is recorded, so the failing handler still shows its
            // place in `order`.
            if (fail) throw std::runtime_error("game code failed");
        });
        return r;
    };
    std::vector<std::shared_ptr<AssetBundleRequest>> requests;
    requests.push_back(request(0, 0, true));
    requests.push_back(request(0, 1, false));
    // Posted between the second and third request, this must also run between their completions.
    // Requests and posted work therefore share one queue order, set when each was started.
    MainThread::Post([&order] { order.push_back("posted"); });
    requests.push_back(request(1, 0, false));
    requests.push_back(request(2, 0, false));
    player->Step();
    EXPECT_EQ(order, (std::vector<std::string>{"0/0", "0/1", "posted", "1/0", "2/0"}));
    // The asset is there even for request 0/0, whose handler threw: the request had its result
    // before the handler ran.
    for (auto& r : requests) EXPECT_TRUE(r->GetAsset<TextAsset>());
    // The exception does not leave Step. It is logged once, and the entry also names the
    // PollCompletion step it came from.
    EXPECT_EQ(log->Count("game code failed"), 1u);
    EXPECT_TRUE(log->Contains("PollCompletion"));
}

INSTANTIATE_TEST_SUITE_P(StoredAndCompressed, AsyncBundleLoadingTest, ::testing::Bool());

using BundleLoadingWithPlayer = QXTest::PlayerFixture;

// A read whose worker stalls in the middle of it (a worker that lost its core): the main
// thread reads it too and completes it in the next frame; the stalled worker's result is
// let go of when it finishes. Work that can run only once is waited for instead.
class StallingOperation : public BundleLoadOperation {
public:
    static std::shared_ptr<StallingOperation> Start(bool canWorkTwice) {
        auto op = std::make_shared<StallingOperation>();
        // Set before Begin, because Begin hands the operation to a worker that may use it at once.
        op->m_CanWorkTwice = canWorkTwice;
        Begin(op);
        return op;
    }
    // A promise can be set only once, and a second set_value throws. This works because the worker
    // slot runs Work a single time per operation.
    std::promise<void> workerEntered;
    std::promise<void> releaseWorker;
    // Atomic because a worker may set it while the test's thread polls it. -1 means that no result
    // has been discarded.
    std::atomic<int> discarded{-1};
    std::string result;

protected:
    // Each caller writes only the element of its own slot, so the main thread can do the work
    // while the worker is still stalled in it. Only the worker's slot blocks.
    void Work(int slot) override {
        if (slot == kWorkerSlot) {
            workerEntered.set_value();
            releaseWorker.get_future().wait();
        }
        m_Made[slot] = slot == kWorkerSlot ? "worker" : "main";
    }
    bool CanWorkTwice() const override { return m_CanWorkTwice; }
    void DiscardWork(int slot) override {
        m_Made[slot].clear();
        discarded = slot;
    }
    // Both slots may hold a result by now, or only one of them. ResultSlot tells which one counts.
    void Complete() override { result = m_Made[ResultSlot()]; }

private:
    bool m_CanWorkTwice = true;
    std::string m_Made[2];
};

TEST_F(BundleLoadingWithPlayer, AStalledWorkerDoesNotHoldTheFrameUnlessTheWorkCanRunOnlyOnce) {
    auto twice = StallingOperation::Start(true);
    // Waits until the worker is inside Work. Without this the step could run before the worker
    // took the job, and no stall would be tested.
    twice->workerEntered.get_future().wait();
    // Released after the frame, or after two seconds should the frame wait for the worker.
    std::promise<void> stepped;
    // The two-second limit keeps a frame that does wait for the worker from hanging the test. The
    // worker would then finish first, and the check for "main" would fail.
    std::thread late([&, steppedFuture = stepped.get_future()] {
        steppedFuture.wait_for(std::chrono::seconds(2));
        twice->releaseWorker.set_value();
    });
    player->Step();
    // Set before the join, or the helper thread would sit out its full two seconds.
    stepped.set_value();
    late.join();
    ASSERT_TRUE(twice->IsDone());
    EXPECT_EQ(twice->result, "main");
    for (int i = 0; i < 2000 && twice->discarded < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The value is the slot that was dropped, here the worker's, whose result came after the main
    // thread's had been used. It is polled because this happens only once the stalled worker
    // returns.
    EXPECT_EQ(twice->discarded, 0);

    auto once = StallingOperation::Start(false);
    once->workerEntered.get_future().wait();
    // The delay lets the step meet a worker that is still stalled, so the frame has to wait for
    // it. The release must come from another thread, since this one is blocked inside Step.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        once->releaseWorker.set_value();
    });
    player->Step();
    release.join();
    ASSERT_TRUE(once->IsDone());
    EXPECT_EQ(once->result, "worker");
    // The work ran once, so there was no second result to drop.
    EXPECT_EQ(once->discarded, -1);
}

// Small files are read whole and larger ones mapped: both give the file's bytes, on
// either side of the limit, and a missing or empty file fails with a reason.
TEST(BundleFileBytes, SmallFilesAreReadWholeAndLargeOnesMappedWithTheSameBytes) {
    QXTest::TempDir dir;
    const size_t limit = BundleBytes::kReadWholeLimit;
    // The sizes cover a single byte, a length just past 4096, both sides of the limit and the
    // limit itself, and a length that is no round multiple of it.
    for (size_t size : {size_t{1}, size_t{4096} + 3, limit - 1, limit, limit + 1, 3 * limit + 17}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // 131 is odd, so the pattern takes all 256 byte values before it repeats, and the size
        // shifts its start. For 4099 bytes it begins 3, 134. A read that is shifted, cut short or
        // from the wrong file therefore differs.
        for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + size) & 0xff);
        auto path = dir.Write("f" + std::to_string(size), content).string();
        std::string error;
        auto bytes = BundleBytes::OpenFile(path, error);
        ASSERT_TRUE(bytes) << error;
        ASSERT_EQ(bytes->Size(), size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Size()), content);
    }
    std::string error;
    EXPECT_FALSE(BundleBytes::OpenFile((dir.Path() / "absent").string(), error));
    EXPECT_NE(error.find("can not be opened"), std::string::npos) << error;
    // An empty file still opens; it is the reader that refuses it. A caller has to check both
    // steps.
    auto empty = BundleBytes::OpenFile(dir.Write("empty", "").string(), error);
    ASSERT_TRUE(empty);
    BundleReader reader;
    EXPECT_FALSE(reader.Open(empty, 0, error));
}

// Only a stored entry of bytes in memory, up to the inline limit, is read on the main
// thread; a compressed one, a larger one, or one of a mapped file goes to a worker.
TEST(BundleEntryReads, OnlySmallStoredEntriesOfBytesInMemoryAreReadInline) {
    QXTest::TempDir dir;
    const size_t limit = static_cast<size_t>(BundleReader::kInlineReadLimit);
    BundleWriter w;
    w.Add(BundleEntryType::TextAsset, "Assets/stored.txt", std::string(300, 's'));
    // This entry and the next differ by one byte and pin down the limit as inclusive: `limit`
    // bytes are read inline, `limit` + 1 are not.
    w.Add(BundleEntryType::TextAsset, "Assets/at-limit.txt", std::string(limit, 'l'));
    w.Add(BundleEntryType::TextAsset, "Assets/past-limit.txt", std::string(limit + 1, 'p'));
    w.Add(BundleEntryType::TextAsset, "Assets/compressed.txt", std::string(300, 'c'), -1, true);
    const std::string bytes = w.Build();
    BundleWriter bigWriter;
    bigWriter.Add(BundleEntryType::TextAsset, "Assets/stored.txt", std::string(300, 's'));
    // The filler alone is as long as the read-whole limit, so the file passes it and is mapped.
    // Its stored.txt is the same as in the small bundle, which leaves the mapping as the only
    // difference.
    bigWriter.Add(BundleEntryType::TextAsset, "Assets/filler.txt", std::string(BundleBytes::kReadWholeLimit, 'f'));
    const auto mappedPath = dir.Write("big.bundle", bigWriter.Build()).string();
    struct Case {
        const char* what;
        std::shared_ptr<const BundleBytes> bytes;
        const char* entry;
        bool inline_;
    };
    std::string error;
    auto resident = BundleBytes::OpenFile(dir.Write("small.bundle", bytes).string(), error);
    auto mapped = BundleBytes::OpenFile(mappedPath, error);
    ASSERT_TRUE(resident && mapped) << error;
    // These two checks guard the setup. If the limits changed so that both files were opened the
    // same way, the table below would no longer test what its labels say.
    ASSERT_TRUE(resident->IsResident());
    ASSERT_FALSE(mapped->IsResident());
    const Case cases[] = {
        {"stored, read whole", resident, "Assets/stored.txt", true},
        {"stored, in memory", BundleBytes::FromMemory(bytes), "Assets/stored.txt", true},
        {"stored, at the limit", resident, "Assets/at-limit.txt", true},
        {"stored, past the limit", resident, "Assets/past-limit.txt", false},
        {"compressed", resident, "Assets/compressed.txt", false},
        {"stored, mapped file", mapped, "Assets/stored.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BundleReader reader;
        ASSERT_TRUE(reader.Open(c.bytes, 0, error)) << error;
        int index = reader.FindMain(c.entry);
        ASSERT_GE(index, 0);
        EXPECT_EQ(reader.IsCheapToRead(static_cast<size_t>(index)), c.inline_);
    }
    BundleReader reader;
    ASSERT_TRUE(reader.Open(resident, 0, error));
    // The index is one past the last entry. The answer has to be false, without touching an entry
    // that does not exist.
    EXPECT_FALSE(reader.IsCheapToRead(reader.Entries().size()));
}

// A bundle past the read-whole limit loads through the mapping, synchronously and not.
TEST_F(BundleLoadingWithPlayer, ALargeBundleLoadsThroughItsMapping) {
    BundleWriter w;
    // The text is as long as the limit, so the entry tables and the second asset push the file
    // over it.
    std::string big(BundleBytes::kReadWholeLimit, 'q');
    w.Add(BundleEntryType::TextAsset, "Assets/big.txt", big);
    w.Add(BundleEntryType::TextAsset, "Assets/small.txt", "small");
    auto path = package.Write("big.bundle", w.Build()).string();
    auto create = AssetBundle::LoadFromFileAsync(path);
    player->Step();
    ASSERT_TRUE(create->GetAssetBundle());
    auto read = create->GetAssetBundle()->LoadAssetAsync<TextAsset>("Assets/big.txt");
    player->Step();
    ASSERT_TRUE(read->GetAsset<TextAsset>());
    EXPECT_EQ(read->GetAsset<TextAsset>()->GetText(), big);
    create->GetAssetBundle()->Unload(true);
    auto sync = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->LoadAsset<TextAsset>("Assets/small.txt")->GetText(), "small");
    sync->Unload(true);
}

// With no Player there is no frame loop and no worker: the read happens at once and
// waiting completes the request.
TEST(AsyncBundleLoadingWithoutAPlayer, ReadsAtOnceAndCompletesWhenWaitedFor) {
    QXTest::TempDir dir;
    BundleWriter w;
    w.Add(BundleEntryType::TextAsset, AssetName(0, 0), AssetText(0, 0));
    auto request = AssetBundle::LoadFromFileAsync(dir.Write("one.bundle", w.Build()).string());
    // The bytes may be read already, but completing is a separate step, and with no frames it
    // waits for WaitForCompletion. Having no Player is also not the same as losing one, so the
    // request does not count as abandoned.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->IsAbandoned());
    request->WaitForCompletion();
    ASSERT_TRUE(request->IsDone());
    auto bundle = request->GetAssetBundle();
    ASSERT_TRUE(bundle);
    auto asset = bundle->LoadAssetAsync<TextAsset>(AssetName(0, 0));
    asset->WaitForCompletion();
    ASSERT_TRUE(asset->GetAsset<TextAsset>());
    EXPECT_EQ(asset->GetAsset<TextAsset>()->GetText(), AssetText(0, 0));
    // No fixture cleans up after this test, so it unloads the bundle and collects by itself.
    bundle->Unload(true);
    GC::Collect();
}

}  // namespace
