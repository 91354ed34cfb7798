/*
 * Drives a ResourceManager through the life of its cached references, with ManualWorld standing in
 * for the loading backend. The fixture gives P the dependencies L1 and L2, and gives Q the
 * dependency L2. A test then decides which leaves a synchronous load finds, and ends pending
 * asynchronous steps with Complete. Results come back through load callbacks, handle subscribers
 * and counters kept in the world. Completion calls deferred through DelayActionManager need player
 * frames, so many tests step the player before checking. The last test works on an
 * AssetReferencePool directly, without the fixture.
 */
#include "ManualReference.h"

#include "framework/common/DelayActionManager.h"
#include "framework/resource/AssetReferencePool.h"
#include "framework/resource/ResourceManager.h"

#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/runtime/Time.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QXGame::Resource;
using Engine::Time;
using Text = Engine::Ref<Engine::TextAsset>;

namespace {

class ReferenceLifecycleTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Assigns a fresh world into the shared instance, as `world` is a reference to it, so
        // start counts and pending steps of an earlier test do not leak in. This has to come
        // before the dependencies are filled in.
        world = QXTest::ManualWorld();
        world.deps["P"] = {"L1", "L2"};
        world.deps["Q"] = {"L2"};
        rm.SetImp(std::make_unique<QXTest::ManualImp>());
    }
    void TearDown() override {
        // Pending steps are dropped while the player still exists. `rm` is a member, so it is
        // destroyed only after TearDown has returned.
        world.pending.clear();
        PlayerFixture::TearDown();
    }
    // The returned pointer carries no acquisition of its own. If nobody else holds the path, the
    // release here was the last one and the caller gets an object that is already destroyed, which
    // is why callers test IsValid before releasing more.
    std::shared_ptr<AssetReference<Engine::TextAsset>> Cached(const std::string& path) {
        // Looks without acquiring: a request plus a release.
        auto r = rm.GetReference<Engine::TextAsset>(path);
        if (r) r->Release();
        return r;
    }
    ResourceManager rm;
    QXTest::ManualWorld& world = QXTest::ManualWorld::Get();
};

TEST_F(ReferenceLifecycleTest, TwoCallersShareOneLoadAndAreCalledOnceInOrder) {
    std::vector<std::string> calls;
    auto h1 = rm.LoadTextAssetAsync("P", [&](const Text& t) { calls.push_back("1:" + (t ? t->GetText() : "null")); });
    auto h2 = rm.LoadTextAssetAsync("P", [&](const Text& t) { calls.push_back("2:" + (t ? t->GetText() : "null")); });
    ASSERT_TRUE(h1 && h2);
    // Two requests for one path give two handles over a single reference. The count is 2 because
    // both requests acquired it, yet the leaves start only once.
    EXPECT_EQ(&h1->InternalReference(), &h2->InternalReference());
    EXPECT_EQ(h1->InternalReference().RefCount(), 2);
    EXPECT_EQ(world.asyncStarts["L1"], 1);
    EXPECT_EQ(world.asyncStarts["L2"], 1);
    EXPECT_EQ(h1->InternalReference().Status(), AssetLoadState::AsyncLoading);
    // One finished leaf is not enough: P waits for both L1 and L2 before it calls anybody.
    world.Complete("L1", true);
    EXPECT_TRUE(calls.empty());
    world.Complete("L2", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:parent:P", "2:parent:P"}));
    // Extra frames would expose a second, deferred delivery to the same callbacks.
    player->StepFrames(3);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(h1->IsDone());
}

TEST_F(ReferenceLifecycleTest, ALaterSubscriberIsServedAtTheEndOfTheNextFrame) {
    world.syncAvailable = {"L1", "L2"};
    auto h = rm.LoadTextAsset("P");
    ASSERT_TRUE(h->IsDone());
    // A new request on finished content calls back at once.
    bool immediate = false;
    auto h2 = rm.LoadTextAssetAsync("P", [&](const Text& t) { immediate = static_cast<bool>(t); });
    EXPECT_TRUE(immediate);
    // A handle subscriber on a finished reference waits for the deferred call.
    std::vector<int> frames;
    auto cb = AssetReferenceHandler<Engine::TextAsset>::Callback([&](AssetReferenceHandler<Engine::TextAsset>&) { frames.push_back(Time::FrameCount()); });
    // The frame is noted before subscribing. With now = 5 the two entries must be 7 and -7; the
    // minus sign marks the second handle's subscriber, so the comparison checks the order as well
    // as the frame.
    int now = Time::FrameCount();
    h->AddCompleted(cb);
    h2->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>&) { frames.push_back(-Time::FrameCount()); });
    EXPECT_TRUE(frames.empty());
    player->Step();
    EXPECT_TRUE(frames.empty());
    player->Step();
    EXPECT_EQ(frames, (std::vector<int>{now + 2, -(now + 2)}));

    // Removed before the deferred call: not called; a later subscriber is served anew.
    frames.clear();
    h->AddCompleted(cb);
    h->RemoveCompleted(cb);
    player->StepFrames(2);
    EXPECT_TRUE(frames.empty());
    // The same callback object is used again, so one call here shows that neither the removed
    // entry nor the earlier deferred call adds another.
    h->AddCompleted(cb);
    player->StepFrames(2);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(ReferenceLifecycleTest, ASubscriberAddedWhileTheSubscribersRunIsServedByTheDeferredCall) {
    // Finishing keeps its called list's room for later subscribers; one that arrives
    // during the calls must not be dropped with it.
    int late = 0;
    // Declared before the load because the callback uses it. The leaves stay pending until
    // Complete, so `held` is assigned by the time the callback runs.
    ResourceManager::Handle<Engine::TextAsset> held;
    held = rm.LoadTextAssetAsync("P", [&](const Text&) {
        // Counts 1 for a call on finished content and 100 for any other state, so a final value of
        // 1 means exactly one call and a successful one.
        held->InternalReference().AddCompleted(IAssetReference::Callback([&](IAssetReference& r) { late += r.IsDone() ? 1 : 100; }));
    });
    world.Complete("L1", true);
    world.Complete("L2", true);
    // Still 0 right after P finished: a subscriber added during the calls is not run in the same
    // round but waits for the frames below.
    EXPECT_EQ(late, 0);
    player->StepFrames(2);
    EXPECT_EQ(late, 1);
    // A second load of the same reference object after it was destroyed is served too.
    held->Release();
    int again = 0;
    auto h = rm.LoadTextAssetAsync("P", [&](const Text& t) { again += t ? 1 : 100; });
    world.Complete("L1", true);
    world.Complete("L2", true);
    player->StepFrames(2);
    EXPECT_EQ(again, 1);
    // The subscriber from the reference's first life must not be called again by its second load.
    EXPECT_EQ(late, 1);
}

TEST_F(ReferenceLifecycleTest, AGraphWhoseDependenciesAreDoneStillCompletesInALaterFrame) {
    world.syncAvailable = {"L1", "L2"};
    // Both handles are kept so that the leaves stay loaded. P then finds its dependencies finished
    // and no Complete call will ever arrive to push it on.
    auto q = rm.LoadTextAsset("Q");  // L2 done
    auto l1 = rm.LoadTextAsset("L1");
    bool called = false;
    int frame = -1;
    auto h = rm.LoadTextAssetAsync("P", [&](const Text& t) {
        called = static_cast<bool>(t);
        frame = Time::FrameCount();
    });
    EXPECT_FALSE(called);  // never inside LoadAsync
    int now = Time::FrameCount();
    player->StepFrames(3);
    EXPECT_TRUE(called);
    // The wait has a fixed length: a request made in frame 10 is answered in frame 12.
    EXPECT_EQ(frame, now + 2);
}

TEST_F(ReferenceLifecycleTest, FailureEndsInErrorAndALaterRequestTriesAgain) {
    std::vector<bool> outcomes;
    auto h = rm.LoadTextAssetAsync("P", [&](const Text& t) { outcomes.push_back(static_cast<bool>(t)); });
    world.Complete("L1", false);
    // L2 succeeds, but one failed dependency is enough to fail P. The callback comes once, with a
    // null asset, after both leaves have ended.
    world.Complete("L2", true);
    ASSERT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(h->IsError());
    EXPECT_FALSE(h->IsDone());
    // P still holds the failed leaf, so L1 is found in the cache with its error state and not as a
    // new entry.
    EXPECT_EQ(Cached("L1")->Status(), AssetLoadState::Error);

    auto again = rm.LoadTextAssetAsync("P", [&](const Text& t) { outcomes.push_back(static_cast<bool>(t)); });
    // The second request restarts the same reference, so the first handle sees the state go from
    // Error back to AsyncLoading.
    EXPECT_EQ(h->InternalReference().Status(), AssetLoadState::AsyncLoading);
    EXPECT_EQ(world.asyncStarts["L1"], 2);  // the failed leaf loads again
    EXPECT_EQ(world.asyncStarts["L2"], 1);  // the finished one does not
    world.Complete("L1", true);
    player->StepFrames(2);  // L2 signals through the deferred call
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    // The old handle reads the shared reference and therefore reports the success of a load it did
    // not ask for.
    EXPECT_TRUE(h->IsDone());
}

TEST_F(ReferenceLifecycleTest, AutoReleaseDestroysUnheldContentAndALaterRequestLoadsAgain) {
    Text seen;
    // The last argument turns on auto release: the acquisition is given back once the callback has
    // run. `seen` keeps the text asset beyond that.
    auto h = rm.LoadTextAssetAsync("P", [&](const Text& t) { seen = t; }, true);
    // Kept for comparing addresses further down, when this handle is no longer valid.
    auto* object = &h->InternalReference();
    world.Complete("", true);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);  // P and both leaves went with it
    // P, L1 and L2 are all of class ManualReference, so three idle objects end up under one hash.
    EXPECT_EQ(rm.Pool().IdleCount(ReferenceType::Of<QXTest::ManualReference>().hash), 3u);

    auto again = rm.LoadTextAssetAsync("P", nullptr);
    // The finished content was not remembered anywhere: L1 has to start a second time.
    EXPECT_EQ(world.asyncStarts["L1"], 2);
    EXPECT_EQ(again->InternalReference().Status(), AssetLoadState::AsyncLoading);
    // The pooled object came back for one of the three paths.
    bool reused = &again->InternalReference() == object || Cached("L1").get() == object || Cached("L2").get() == object;
    EXPECT_TRUE(reused);
}

TEST_F(ReferenceLifecycleTest, AutoReleaseOnFinishedContentGivesItBackRightAfterTheImmediateCallback) {
    // Count through this test: `held` makes 1, the request makes 2 during its callback, the auto
    // release brings it back to 1, and releasing `held` ends the reference.
    world.syncAvailable = {"L1"};
    auto held = rm.LoadTextAsset("L1");
    auto& ref = held->InternalReference();
    int countInCallback = 0;
    auto h = rm.LoadTextAssetAsync("L1", [&](const Text& t) { countInCallback = t ? ref.RefCount() : -1; }, true);
    EXPECT_EQ(countInCallback, 2);  // called before the call returns, the acquisition still held
    EXPECT_EQ(ref.RefCount(), 1);   // and given back right after
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->IsValid());  // someone else still holds the content
    held->Release();
    // `h` has no acquisition left after its auto release, so it stays valid only as long as `held`
    // keeps the content alive.
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);
}

TEST_F(ReferenceLifecycleTest, AnObjectStillInsideItsDestructionIsNotHandedOutAgain) {
    // A destruction subscriber that loads content of the same class while the pooled
    // object is not yet wiped must get another object.
    world.syncAvailable = {"L1", "L2"};
    auto h = rm.LoadTextAsset("L1");
    // The address is compared later and not dereferenced. The object may only return to the pool
    // after its Destroyed subscribers have run.
    AssetReferenceBase* dying = &h->InternalReference();
    HandlePtr<AssetReferenceHandler<Engine::TextAsset>> loadedMeanwhile;
    h->AddDestroyed([&](AssetReferenceHandler<Engine::TextAsset>&) { loadedMeanwhile = rm.LoadTextAsset("L2"); });
    h->Release();
    ASSERT_TRUE(loadedMeanwhile);
    EXPECT_NE(&loadedMeanwhile->InternalReference(), dying);
    // Had the dying object been handed out, wiping it after the callbacks would also have wiped
    // the L2 load. Validity, state and ID together show that the new reference came through whole.
    ASSERT_TRUE(loadedMeanwhile->IsValid());
    EXPECT_TRUE(loadedMeanwhile->IsDone());
    EXPECT_EQ(loadedMeanwhile->GetID(), "L2");
    loadedMeanwhile->Release();
}

TEST_F(ReferenceLifecycleTest, AReleasedOrRecycledHandleIsInvalid) {
    world.syncAvailable = {"L1"};
    auto h = rm.LoadTextAsset("L1");
    AssetReferenceBase* object = &h->InternalReference();
    h->Release();
    EXPECT_FALSE(h->IsValid());
    try {
        (void)h->IsDone();
        // Reached only if IsDone did not throw. An exception of another type leaves the try block
        // and fails the test through gtest.
        ADD_FAILURE() << "no failure";
    } catch (const InvalidReferenceException& e) {
        EXPECT_STREQ(e.what(), "Attempting to use an invalid reference");
    }
    // A second Release through the same handle throws instead of taking an acquisition that
    // belongs to someone else.
    EXPECT_THROW(h->Release(), InvalidReferenceException);

    // Another holder's handle stays valid until the reference is destroyed and reused.
    auto a = rm.LoadTextAsset("L1");
    auto b = rm.LoadTextAssetAsync("L1", nullptr);
    EXPECT_EQ(&a->InternalReference(), object);  // the pool handed the object out again
    // The count goes from 2 to 1, so only the handle `a` loses its claim while `b` keeps working.
    a->Release();
    EXPECT_TRUE(b->IsValid());
    b->Release();
    // The object now serves L2 at the same address, so an address alone cannot tell `a` and `b`
    // that their reference is gone. The version, raised by each destruction, is what separates one
    // life from the next.
    auto c = rm.LoadTextAssetAsync("L2", nullptr);
    EXPECT_EQ(&c->InternalReference(), object);
    EXPECT_FALSE(a->IsValid());
    EXPECT_FALSE(b->IsValid());
    EXPECT_TRUE(c->IsValid());
    EXPECT_EQ(c->GetID(), "L2");
}

TEST_F(ReferenceLifecycleTest, AHandleOutlivingItsReferenceObjectIsInvalid) {
    // With the pool of its class full, a destroyed reference object is freed; the
    // handles over it must read as invalid instead of reading freed memory.
    world.syncAvailable = {"L1"};
    // Three acquisitions are made and two given back, which leaves `h` as the last holder before
    // the pool is filled.
    auto held = rm.LoadTextAsset("L1");
    auto h = rm.LoadTextAssetAsync("L1", nullptr);
    auto other = rm.LoadTextAssetAsync("L1", nullptr);
    other->Release();
    held->Release();
    EXPECT_TRUE(h->IsValid());
    // The loop relies on the manager's pool keeping exactly 100 idle objects of a class. With a
    // smaller limit it would not end; with a larger one the object released below would be kept
    // instead of freed.
    const ReferenceType& cls = ReferenceType::Of<QXTest::ManualReference>();
    while (rm.Pool().IdleCount(cls.hash) < 100) rm.Pool().Release(cls.hash, cls.create());
    h->InternalReference().Release();  // given back behind the handle's back: the object goes
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);
    EXPECT_FALSE(h->IsValid());
    EXPECT_FALSE(other->IsValid());
    EXPECT_THROW((void)h->IsDone(), InvalidReferenceException);
    EXPECT_THROW(h->Release(), InvalidReferenceException);
}

TEST_F(ReferenceLifecycleTest, AHandleOutlivingItsManagerIsInvalid) {
    // Its reference went with the manager's cache; a release must not call into the
    // manager that is gone.
    auto other = std::make_unique<ResourceManager>();
    // A second manager is needed because the fixture's own `rm` lives until after the test body
    // and cannot be destroyed here.
    other->SetImp(std::make_unique<QXTest::ManualImp>());
    world.syncAvailable = {"L1"};
    auto h = other->LoadTextAssetAsync("L1", nullptr);
    ASSERT_TRUE(h && h->IsValid());
    other.reset();
    EXPECT_FALSE(h->IsValid());
    EXPECT_THROW(h->Release(), InvalidReferenceException);
}

TEST_F(ReferenceLifecycleTest, HandlesKeepTheirReferencesThroughAReset) {
    world.syncAvailable = {"L1"};
    auto h = rm.LoadTextAssetAsync("L1", nullptr);
    auto s = rm.LoadTextAsset("L1");
    // Reset empties the cache but does not end references that are held. Both handles still read
    // the loaded text and the count of 2 is unchanged.
    rm.Reset();
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);
    ASSERT_TRUE(h->IsValid());
    ASSERT_TRUE(s->IsValid());
    EXPECT_EQ(h->GetID(), "L1");
    ASSERT_TRUE(h->Result());
    EXPECT_EQ(h->Result()->GetText(), "leaf:L1");
    EXPECT_EQ(h->InternalReference().RefCount(), 2);
}

TEST_F(ReferenceLifecycleTest, AHandleLivesWhileAnOwnerIsLeftAndAWatcherOnlyWatches) {
    using Handler = AssetReferenceHandler<Engine::TextAsset>;
    // No source makes L1 available, so its load stays pending for the whole test. Only the
    // ownership of the handle matters here.
    auto h = rm.LoadTextAssetAsync("L1");
    WeakHandlePtr<Handler> watch = h;
    auto copy = h;
    // `h` and `copy` count, `watch` does not. After `h` lets go, lock() adds an owner again, which
    // brings the count from 1 back to 2.
    EXPECT_EQ(h.use_count(), 2);
    h.reset();
    EXPECT_FALSE(watch.expired());
    auto again = watch.lock();
    ASSERT_TRUE(again);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again.use_count(), 2);
    EXPECT_EQ(again->SharedFromThis(), copy);
    again.reset();
    copy.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(watch.lock());
    auto r = Cached("L1");
    ASSERT_TRUE(r);
    // Handle ownership and the reference count are separate: destroying the last handle does not
    // release the content. The loop below gives the acquisition back so nothing stays held.
    EXPECT_EQ(r->RefCount(), 1);  // a handle dropped without Release keeps its acquisition
    while (r->IsValid()) r->Release();
    world.pending.clear();
}

TEST_F(ReferenceLifecycleTest, AHandleDroppedByItsOwnSubscriberLivesUntilTheCallsAreOver) {
    // The last owner lets go inside a callback of the handle; the callbacks after it
    // still get a working handle, and the handle goes once they are over.
    enum class Via { Completed, Destroyed };
    for (Via via : {Via::Completed, Via::Destroyed}) {
        SCOPED_TRACE(via == Via::Completed ? "completed" : "destroyed");
        std::vector<std::string> seen;
        auto holder = rm.LoadTextAssetAsync("L1", nullptr);
        WeakHandlePtr<AssetReferenceHandler<Engine::TextAsset>> watch = holder;
        // Subscribed first, so the handle loses its last outside owner before `look` is called
        // with it.
        auto drop = [&](AssetReferenceHandler<Engine::TextAsset>&) { holder.reset(); };
        auto look = [&](AssetReferenceHandler<Engine::TextAsset>& handle) {
            seen.push_back(handle.IsValid() ? handle.GetID() : "invalid");
        };
        if (via == Via::Completed) {
            holder->AddCompleted(drop);
            holder->AddCompleted(look);
            world.Complete("L1", true);
        } else {
            holder->AddDestroyed(drop);
            holder->AddDestroyed(look);
            // The callback empties `holder` during the call, so the release goes through a plain
            // pointer. That pointer is dangling once Release returns and must not be used again.
            AssetReferenceHandler<Engine::TextAsset>* raw = holder.get();
            raw->Release();  // the last release: Destroyed runs inside it
        }
        // A single entry "L1" shows that `look` ran once and found the handle valid in both runs.
        EXPECT_EQ(seen, (std::vector<std::string>{"L1"}));  // Destroyed subscribers see it intact
        EXPECT_FALSE(holder);
        EXPECT_TRUE(watch.expired());
        // In the completed run the handle was dropped without Release, so its acquisition is still
        // there and is given back here. In the destroyed run nothing is left and the loop body
        // does not execute.
        if (auto r = Cached("L1")) {
            while (r->IsValid()) r->Release();
        }
        world.pending.clear();
    }
}

TEST_F(ReferenceLifecycleTest, ASynchronousLoadOvertakesAnAsynchronousOne) {
    // The first case has the synchronous load succeed. In the second it fails for want of leaves,
    // and the leaves arriving later must not turn that failure into success.
    struct Case {
        bool leavesAvailable;
        bool outcome;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.leavesAvailable);
        world.syncAvailable = c.leavesAvailable ? std::set<std::string>{"L1", "L2"} : std::set<std::string>{};
        std::vector<bool> calls;
        auto async = rm.LoadTextAssetAsync("P", [&](const Text& t) { calls.push_back(static_cast<bool>(t)); });
        auto sync = rm.LoadTextAsset("P");
        EXPECT_EQ(calls, std::vector<bool>{c.outcome});  // served by the synchronous outcome
        EXPECT_EQ(sync->IsDone(), c.outcome);
        world.Complete("", true);  // the abandoned asynchronous steps end now
        player->StepFrames(3);
        // The overtaken steps have ended by now, but their results may neither call the subscriber
        // again nor change the state.
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(sync->IsDone(), c.outcome);
        async->Release();
        sync->Release();
        EXPECT_EQ(rm.CachedReferenceCount(), 0u);
    }
}

TEST_F(ReferenceLifecycleTest, DestructionShowsSubscribersAnIntactReferenceThenReleasesThenBumpsTheVersion) {
    world.syncAvailable = {"L1", "L2"};
    auto h = rm.LoadTextAsset("P");
    // Looked up without an acquisition, so the count of 1 seen in the callback is the one P holds
    // on its dependency.
    auto l1 = Cached("L1");
    // Stays usable after the release because the destroyed object goes back to the pool and is not
    // freed.
    auto& ref = h->InternalReference();
    int version = ref.Version();
    bool seen = false;
    h->AddDestroyed([&](AssetReferenceHandler<Engine::TextAsset>& handle) {
        seen = true;
        EXPECT_TRUE(handle.IsValid());
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Result()->GetText(), "parent:P");
        EXPECT_EQ(ref.Version(), version);
        EXPECT_EQ(l1->RefCount(), 1);  // dependencies not yet released
    });
    h->Release();
    EXPECT_TRUE(seen);
    // The version moves only after the subscribers have run; raised earlier, it would have made
    // the handle passed to them invalid.
    EXPECT_EQ(ref.Version(), version + 1);
    EXPECT_EQ(ref.Status(), AssetLoadState::None);
    EXPECT_EQ(l1->Status(), AssetLoadState::None);
}

TEST_F(ReferenceLifecycleTest, AHandleSubscriberIsCalledOnceWhateverBecomesOfItsHandle) {
    // Dropped: served when the content arrives, with a handle that still stands for the
    // acquisition. Released: told at once, with the handle already invalid.
    struct Case {
        const char* name;
        bool otherHolder;
        bool release;
        bool calledAtRelease;
        bool calledAtCompletion;
    };
    const Case cases[] = {
        {"dropped", false, false, false, true},
        {"dropped while shared", true, false, false, true},
        {"released while shared", true, true, true, false},
        {"released last", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        bool validWhenCalled = false;
        std::string text;
        auto other = c.otherHolder ? rm.LoadTextAssetAsync("L1", nullptr) : nullptr;
        auto h = rm.LoadTextAssetAsync("L1", nullptr);
        h->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>& handle) {
            ++calls;
            // Validity is read inside the call, since it tells a completion (valid handle with
            // content) from a release (invalid handle).
            validWhenCalled = handle.IsValid();
            if (handle.IsValid() && handle.Result()) text = handle.Result()->GetText();
        });
        auto dropped = WeakHandlePtr<AssetReferenceHandler<Engine::TextAsset>>(h);
        if (c.release) h->Release();
        // Without a Release before it, this drops the caller's owner but leaves the acquisition
        // and the waiting subscriber in place.
        h.reset();
        EXPECT_EQ(calls, c.calledAtRelease ? 1 : 0);
        // Runs after a release too, to show that content arriving later does not call the
        // subscriber a second time.
        world.Complete("L1", true);
        player->StepFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(validWhenCalled, c.calledAtCompletion);
        if (c.calledAtCompletion) {
            EXPECT_EQ(text, "leaf:L1");
        }
        // Once the subscriber has been served, nothing may keep the dropped handle alive.
        EXPECT_TRUE(dropped.expired());
        // Give back what is still held, so the next case starts afresh.
        if (auto r = Cached("L1")) {
            while (r->IsValid()) r->Release();
        }
        if (other && other->IsValid()) other->Release();
        world.pending.clear();
    }
}

TEST_F(ReferenceLifecycleTest, ADeferredCompletionSurvivesItsHostBeingTornDownAndMadeAgain) {
    struct Case {
        const char* name;
        bool laterSubscriber;  // else some other deferred work makes the host again
    };
    for (Case c : {Case{"a later subscriber", true}, Case{"other deferred work", false}}) {
        SCOPED_TRACE(c.name);
        world.syncAvailable = {"L1"};
        auto h = rm.LoadTextAsset("L1");
        int early = 0, late = 0, other = 0;
        // L1 is already loaded, so this subscriber depends entirely on the deferred call whose
        // host is destroyed next.
        h->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>&) { ++early; });
        // A reload's teardown destroys every scene object, the deferred-call host among them.
        ASSERT_TRUE(QXGame::DelayActionManager::Exist());
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&QXGame::DelayActionManager::Instance()->GetGameObject()));
        player->Step();
        auto later = rm.LoadTextAssetAsync("L1", nullptr);  // a later caller of the same content
        if (c.laterSubscriber) later->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>&) { ++late; });
        else QXGame::DelayActionManager::GetOrCreate().AddDelayAction([&] { ++other; });
        // In both cases `early` must be served exactly once, whether the new host was made for
        // this reference or for unrelated work.
        player->StepFrames(3);
        EXPECT_EQ(early, 1);
        EXPECT_EQ(late, c.laterSubscriber ? 1 : 0);
        EXPECT_EQ(other, c.laterSubscriber ? 0 : 1);
        later->Release();
        h->Release();
    }
}

TEST_F(ReferenceLifecycleTest, APendingDeferredCallDoesNothingToADestroyedOrReusedObject) {
    world.syncAvailable = {"L1", "L2"};
    auto h = rm.LoadTextAsset("L1");
    int stale = 0, fresh = 0;
    h->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>& handle) {
        ++stale;
        EXPECT_FALSE(handle.IsValid());  // told of the release, not served content
    });
    auto* object = &h->InternalReference();
    // The deferred call for `stale` is still outstanding. The release answers the subscriber at
    // once, so that call must find nothing to do.
    h->Release();
    EXPECT_EQ(stale, 1);
    auto n = rm.LoadTextAsset("L2");
    // The test proves something only if L2 landed in the same object, where the old deferred call
    // could reach the new subscriber.
    ASSERT_EQ(&n->InternalReference(), object);
    n->AddCompleted([&](AssetReferenceHandler<Engine::TextAsset>&) { ++fresh; });
    player->StepFrames(3);
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(fresh, 1);
}

TEST_F(ReferenceLifecycleTest, PathsAndSubAssetsAreSeparateCacheEntries) {
    struct Case {
        std::string path;
        std::string id;
        std::string assetPath;
    };
    // A bracketed name at the end of the path is cut from the asset path but kept in the ID.
    // Brackets elsewhere, as in "[x]y" or "a]b[", belong to the path itself.
    for (const Case& c : {Case{"Assets/UI/Icons.spriteatlas[icon_gold]", "Assets/UI/Icons.spriteatlas[icon_gold]", "Assets/UI/Icons.spriteatlas"},
                          Case{"Assets/UI/Icons.spriteatlas", "Assets/UI/Icons.spriteatlas", "Assets/UI/Icons.spriteatlas"},
                          Case{"[x]y", "[x]y", "[x]y"}, Case{"a]b[", "a]b[", "a]b["}}) {
        auto r = rm.GetReference<Engine::TextAsset>(c.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetID(), c.id);
        EXPECT_EQ(r->AssetPath(), c.assetPath);
    }
    // The references are not released, so all four stay cached. The atlas and its sub-asset count
    // as two entries although they share an asset path.
    EXPECT_EQ(rm.CachedReferenceCount(), 4u);
    EXPECT_EQ(rm.GetReference<Engine::TextAsset>(""), nullptr);
    bool called = false;
    EXPECT_EQ(rm.LoadTextAssetAsync("", [&](const Text& t) { called = !t; }), nullptr);
    EXPECT_TRUE(called);
}

TEST_F(ReferenceLifecycleTest, OverReleaseIsLoggedAndLeavesTheCountAlone) {
    auto r = rm.GetReference<Engine::TextAsset>("L1");
    // The same reference as `r`, acquired a second time. Two releases end it; the third is one too
    // many and must leave the count at 0 instead of -1.
    auto extra = rm.GetReference<Engine::TextAsset>("L1");
    EXPECT_EQ(r->RefCount(), 2);
    r->Release();
    r->Release();
    EXPECT_EQ(r->Status(), AssetLoadState::None);
    r->Release();
    EXPECT_TRUE(log->ContainsExact("Reference： less than 0!"));  // a destroyed reference has no path
    EXPECT_EQ(r->RefCount(), 0);
}

TEST_F(ReferenceLifecycleTest, EverySynchronousLoadLogsTheMiniGameWarning) {
    world.syncAvailable = {"L1"};
    auto a = rm.LoadTextAsset("L1");
    auto b = rm.LoadTextAsset("L1");
    // The second load finds finished content and still logs, so the warning counts calls and not
    // actual loads.
    EXPECT_EQ(log->Count("为了兼容小游戏平台，请使用异步接口LoadAssetAsync进行资源加载，L1"), 2u);
}

// The handle is taken by value, so the coroutine frame owns a copy while it waits. `resumed` is a
// reference and has to outlive the routine.
Engine::Routine WaitOn(HandlePtr<AssetReferenceHandler<Engine::TextAsset>> h, bool& resumed) {
    co_yield h;
    resumed = true;
}

TEST_F(ReferenceLifecycleTest, ARoutineWaitsOnAHandle) {
    auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    auto h = rm.LoadTextAssetAsync("L1", nullptr);
    bool resumed = false;
    host->StartCoroutine(WaitOn(h, resumed));
    player->StepFrames(2);
    EXPECT_FALSE(resumed);
    world.Complete("L1", false);  // a failure ends the wait too
    player->Step();
    EXPECT_TRUE(resumed);
}

TEST(AssetReferencePoolTest, KeepsAtMostTheLimitAndRecyclesItsLists) {
    AssetReferencePool pool(100, 10, 5);
    const ReferenceType& cls = ReferenceType::Of<QXTest::ManualReference>();
    EXPECT_EQ(pool.SpareListCount(), 5u);
    std::vector<std::shared_ptr<IAssetReference>> made;
    // All 101 objects are made before the first is released; otherwise the pool would keep handing
    // out the same one. `made` keeps them alive for the comparison below.
    for (int i = 0; i < 101; ++i) made.push_back(pool.New(cls, cls.hash));
    for (auto& m : made) pool.Release(cls.hash, m);
    EXPECT_EQ(pool.IdleCount(cls.hash), 100u);
    // One of the five spare lists now holds this class's idle objects.
    EXPECT_EQ(pool.SpareListCount(), 4u);
    EXPECT_EQ(pool.New(cls, cls.hash), made[99]);  // the last one kept comes first
    // One object was taken by the check above, so 99 more empty the list of 100.
    for (int i = 0; i < 99; ++i) pool.New(cls, cls.hash);
    EXPECT_EQ(pool.IdleCount(cls.hash), 0u);
    EXPECT_EQ(pool.SpareListCount(), 5u);  // the emptied list is spare again
    EXPECT_NE(pool.New(cls, cls.hash), nullptr);  // made anew
}

}  // namespace
