/*
 * Checks the order in which the engine calls script hooks, and how objects are activated, copied
 * and destroyed. A recording component appends its tag and the hook's name to one global list; a
 * test acts on objects or steps the player by a chosen frame length and compares the list with the
 * expected calls. FixedUpdate follows accumulated time at 0.02 s a step, so an expected list
 * depends on earlier frames as well as the current one. The list is cleared before each test, and
 * within a test where earlier calls would get in the way.
 */
#include "engine/core/ObjectRegistry.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One list for all recorders, so that the order between different components can be checked too.
std::vector<std::string> g_Calls;

class Recorder : public ScriptComponent {
    QX_OBJECT("LifecycleRecorder")
public:
    std::string tag = "r";
    Ref<GameObject> other;
    // Both members are visited so that Instantiate carries them over; a copy therefore logs under
    // its original's tag.
    void Fields(FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("tag", tag);
        v.Field("other", other);
    }

protected:
    void Awake() override { g_Calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_Calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_Calls.push_back(tag + ":Start"); }
    void FixedUpdate() override { g_Calls.push_back(tag + ":FixedUpdate"); }
    void Update() override { g_Calls.push_back(tag + ":Update"); }
    void LateUpdate() override { g_Calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(tag + ":OnDestroy"); }
};
QX_REGISTER_TYPE(Recorder, ScriptComponent)

class LifecycleTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Calls.clear();
    }
};

TEST_F(LifecycleTest, RunsHooksInEngineOrder) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Exactly one fixed step long, so FixedUpdate appears once, between Start and Update.
    player->Step(0.02);
    Object::DestroyImmediate(go);
    std::vector<std::string> expected{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(LifecycleTest, AwakeWaitsForActivation) {
    auto go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    player->Step();
    EXPECT_TRUE(g_Calls.empty());
    // Awake and OnEnable run inside SetActive itself. Start is not in the list yet because it
    // waits for the next frame.
    go->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

// Once an object is gone, each handle compares equal to null whatever its static type, and going
// through one throws an exception.
TEST_F(LifecycleTest, DestroyedObjectEqualsNullThroughEveryHandle) {
    auto go = GameObject::Create("a");
    auto rec = go->AddComponent<Recorder>();
    Ref<Recorder> copy = rec;
    Ref<Object> base = rec;
    Object::Destroy(go);
    EXPECT_TRUE(rec);  // deferred to the end of the frame
    player->Step();
    EXPECT_TRUE(rec == nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_TRUE(base == nullptr);
    EXPECT_FALSE(go);
    EXPECT_THROW(rec->tag, MissingReferenceException);
}

// The root's recorder refers to the child inside the tree and the child's recorder to an object
// outside it, so the copy must remap the first and keep the second.
TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopy) {
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child");
    child->GetTransform().SetParent(&root->GetTransform());
    auto outside = GameObject::Create("outside");
    auto rec = root->AddComponent<Recorder>();
    rec->other = child;
    auto rec2 = child->AddComponent<Recorder>();
    rec2->other = outside;
    auto copy = Instantiate(root);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), "root(Clone)");
    auto copyRec = copy->GetComponent<Recorder>();
    ASSERT_TRUE(copyRec);
    Transform* copyChild = copy->GetTransform().Find("child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_TRUE(copyRec->other == Ref<GameObject>(&copyChild->GetGameObject()));
    EXPECT_TRUE(copyChild->GetGameObject().GetComponent<Recorder>()->other == outside);
}

// The vector is taken by reference and must outlive the coroutine. The part before the co_yield
// runs inside StartCoroutine, which is why one mark is there before any frame.
Routine WaitSeconds(std::vector<int>& marks) {
    marks.push_back(Time::FrameCount());
    co_yield WaitForSeconds(0.1f);
    marks.push_back(Time::FrameCount());
}

TEST_F(LifecycleTest, RoutineWaitsForSecondsAndDiesWithHost) {
    auto go = GameObject::Create("a");
    auto rec = go->AddComponent<Recorder>();
    std::vector<int> marks;
    rec->StartCoroutine(WaitSeconds(marks));
    EXPECT_EQ(marks.size(), 1u);
    // Three frames make 0.09 s, short of the 0.1 s wait, and the fourth makes 0.12 s, so the
    // second mark is taken in frame 4.
    for (int i = 0; i < 10; ++i) player->Step(0.03);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], 4);

    std::vector<int> marks2;
    rec->StartCoroutine(WaitSeconds(marks2));
    // The host goes while the routine is waiting. Ten more frames make 0.25 s, well past the wait,
    // yet the second mark is not added.
    Object::DestroyImmediate(go);
    for (int i = 0; i < 10; ++i) player->Step(0.025);
    EXPECT_EQ(marks2.size(), 1u);
}


TEST_F(LifecycleTest, ActivationChangesRunTheMatchingHooks) {
    auto parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto child = GameObject::Create("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    auto rec = child->AddComponent<Recorder>();
    // The child's own flag stays set; it is the inactive parent that keeps it from being active,
    // and so its hooks have not run.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_TRUE(g_Calls.empty());

    // The rows run in order and each starts from the state the one before left, so they cannot be
    // reordered. The frame lengths matter too: 0.01 + 0.03 = 0.04 s uses up two fixed steps while
    // the component is disabled, which leaves the later 0.01 s frame without a FixedUpdate.
    struct Case { const char* what; std::function<void()> act; std::vector<std::string> calls; };
    const std::vector<Case> cases = {
        {"parent activated: deferred creation", [&] { parent->SetActive(true); }, {"r:Awake", "r:OnEnable"}},
        {"first frame", [&] { player->Step(0.01); }, {"r:Start", "r:Update", "r:LateUpdate"}},
        {"component disabled", [&] { rec->SetEnabled(false); }, {"r:OnDisable"}},
        {"disabled: no callbacks", [&] { player->Step(0.03); }, {}},
        {"component enabled", [&] { rec->SetEnabled(true); }, {"r:OnEnable"}},
        {"child deactivated", [&] { child->SetActive(false); }, {"r:OnDisable"}},
        {"parent off while child off", [&] { parent->SetActive(false); }, {}},
        {"child on under inactive parent", [&] { child->SetActive(true); }, {}},
        {"parent on again: no second Awake or Start", [&] { parent->SetActive(true); }, {"r:OnEnable"}},
        {"frame after", [&] { player->Step(0.01); }, {"r:Update", "r:LateUpdate"}},
        {"parent destroyed now", [&] { Object::DestroyImmediate(parent); }, {"r:OnDisable", "r:OnDestroy"}},
    };
    for (const auto& c : cases) {
        g_Calls.clear();
        c.act();
        EXPECT_EQ(g_Calls, c.calls) << c.what;
    }
    // Destroying the parent took the child and its component with it.
    EXPECT_FALSE(rec);
}

// AddComponent has already run Awake and OnEnable when the component is disabled, so only Start is
// held back, and it comes in the first frame after enabling.
TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto go = GameObject::Create("a");
    auto rec = go->AddComponent<Recorder>();
    rec->SetEnabled(false);
    player->Step();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    EXPECT_FALSE(rec->HasStarted());
    g_Calls.clear();
    rec->SetEnabled(true);
    player->Step(0.001);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsRunInTheOrderTheyWereEnabled) {
    auto go = GameObject::Create("a");
    auto first = go->AddComponent<Recorder>();
    first->tag = "1";
    auto second = GameObject::Create("b")->AddComponent<Recorder>();
    second->tag = "2";
    // Awake and OnEnable were logged under the default tag, since the tags are set only after
    // AddComponent returns.
    g_Calls.clear();
    player->Step(0.01);
    // Calls are grouped by hook, not by component: both Starts come before the first Update.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1:Start", "2:Start", "1:Update", "2:Update", "1:LateUpdate", "2:LateUpdate"}));
}

// Adds a recorder from inside its own Update, while the frame is still running its components.
class Spawner : public ScriptComponent {
    QX_OBJECT("LifecycleSpawner")
protected:
    void Update() override {
        // Without this guard another recorder would be added in each frame, and the second frame
        // would log more than one.
        if (spawned) return;
        spawned = true;
        auto r = GetGameObject().AddComponent<Recorder>();
        r->tag = "late";
    }
    bool spawned = false;
};
QX_REGISTER_TYPE(Spawner, ScriptComponent)

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("a")->AddComponent<Spawner>();
    player->Step(0.005);
    // Awake runs inside AddComponent, before the tag is set.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_Calls.clear();
    // The two frames make 0.01 s together, less than a fixed step, so no FixedUpdate is expected.
    player->Step(0.005);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Frame lengths and the fixed steps each one runs, at the default 0.02 s step.
    const std::pair<double, int> frames[] = {{0.05, 2}, {0.01, 1}, {0.001, 0}, {0.039, 2}, {0.0, 0}};
    // What is left over carries on: 0.05 runs 2 steps and keeps 0.01, the next 0.01 completes one
    // more, 0.001 is too little, and 0.039 brings the sum to 0.04 for 2 steps. A frame of length
    // zero runs none.
    for (auto [dt, steps] : frames) {
        g_Calls.clear();
        player->Step(dt);
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "r:FixedUpdate"), steps) << dt;
    }
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForTheTime) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    player->Step(0.1);
    // Asked for at 0.1 s, so it is due at 0.6 s. The frames below end at 0.4, 0.55 and 0.61 s, and
    // only the last one passes it.
    Object::Destroy(go, 0.5f);
    player->Step(0.3);
    EXPECT_TRUE(go);
    player->Step(0.15);
    EXPECT_TRUE(go);
    player->Step(0.06);
    EXPECT_FALSE(go);
    EXPECT_EQ(g_Calls.back(), "r:OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto go = GameObject::Create("a");
    auto rec = go->AddComponent<Recorder>();
    Object::Destroy(rec);
    // Destroy is deferred, so the component goes only when a frame has run. The object that held
    // it stays.
    player->Step();
    EXPECT_FALSE(rec);
    EXPECT_TRUE(go);
    EXPECT_FALSE(go->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, DestroyedObjectsLeaveTheLiveLists) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    auto child = GameObject::Create("c");
    child->GetTransform().SetParent(&a->GetTransform());
    auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    // The third object is a child of a, so it is no root, although the search by type does count
    // it.
    EXPECT_EQ(roots.size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);
    int idA = a->GetInstanceID();
    EXPECT_NE(idA, b->GetInstanceID());
    Object::DestroyImmediate(a);
    // The child was not destroyed by name; it went with its parent, which leaves b as the only
    // root and the only object.
    EXPECT_FALSE(child);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects(), std::vector<GameObject*>{b.Get()});
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 1u);
}

// Freeing an object may destroy the next one and ask for a purge from its destructor:
// every object of the chain is freed, each once.
class ChainLink : public Object {
public:
    Ref<Object> next;
    // Must be set before the object is destroyed, because the destructor increments it without a
    // check.
    std::shared_ptr<int> freed;
    ~ChainLink() override {
        ++*freed;
        // The last link has no next, which ends the chain.
        if (Object* n = next.Get()) ObjectRegistry::Get().DestroyNow(n);
        // This call can come while an outer purge is still running, so the purge has to cope with
        // being entered again and with new objects arriving during it.
        ObjectRegistry::Get().PurgeGraveyard();
    }
};

TEST_F(LifecycleTest, APurgeFromADestructorFreesTheWholeChain) {
    auto freed = std::make_shared<int>(0);
    std::vector<std::weak_ptr<Object>> links;
    Ref<Object> next;
    // Each link refers to the one made before it, so the last one created is the head, and next
    // holds it after the loop.
    for (int i = 0; i < 50; ++i) {
        auto link = Object::Create<ChainLink>();
        link->next = next;
        link->freed = freed;
        // Kept as a weak pointer so that the list does not itself hold the links alive.
        links.push_back(link.Weak());
        next = link;
    }
    // Other objects in the same batch, around the one whose destructor purges.
    for (int i = 0; i < 20; ++i) {
        auto other = Object::Create<ChainLink>();
        other->freed = freed;
        links.push_back(other.Weak());
        Object::DestroyImmediate(other);
    }
    Object::DestroyImmediate(next);
    ObjectRegistry::Get().PurgeGraveyard();
    // 50 chained links and 20 separate ones. A lower count means a link was missed, a higher one
    // that a destructor ran twice.
    EXPECT_EQ(*freed, 70);
    for (auto& weak : links) EXPECT_TRUE(weak.expired());
}

TEST_F(LifecycleTest, InstantiatedTreeRunsItsLifecycleAndKeepsPlacement) {
    auto parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    auto original = GameObject::Create("orig");
    original->GetTransform().SetPosition({1, 2, 3});
    auto rec = original->AddComponent<Recorder>();
    rec->tag = "copy";
    g_Calls.clear();
    // With true the copy keeps its world position, (1, 2, 3), although the parent stands at x =
    // 10.
    auto kept = Instantiate(original, &parent->GetTransform(), true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"copy:Awake", "copy:OnEnable"}));
    EXPECT_EQ(kept->GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    // With false the original's position is taken as local to the parent, so x becomes 10 + 1 =
    // 11.
    auto local = Instantiate(original, &parent->GetTransform(), false);
    EXPECT_EQ(local->GetTransform().GetPosition(), (Vector3{11, 2, 3}));
    EXPECT_EQ(local->GetComponent<Recorder>()->tag, "copy");
    EXPECT_NE(local->GetComponent<Recorder>(), rec);
}

}  // namespace
