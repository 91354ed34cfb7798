#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_Calls;

class Recorder : public ScriptComponent {
    QX_OBJECT("LifecycleRecorder")
public:
    std::string tag = "r";
    Ref<GameObject> other;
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
    go->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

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
    for (int i = 0; i < 10; ++i) player->Step(0.03);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], 4);

    std::vector<int> marks2;
    rec->StartCoroutine(WaitSeconds(marks2));
    Object::DestroyImmediate(go);
    for (int i = 0; i < 10; ++i) player->Step(0.025);
    EXPECT_EQ(marks2.size(), 1u);
}

}  // namespace
