// The frame loop's hook lists: a component is called in exactly the per-frame hooks
// its type overrides, however deep the override sits, in the order the components
// were enabled, also when components enable or disable each other during a pass.
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/ScriptRunner.h"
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

// A base that records under a tag; its types pick which hooks they override.
class Tagged : public ScriptComponent {
    QX_OBJECT("HooksTagged")
public:
    std::string tag = "?";

protected:
    void Record(const char* hook) { g_Calls.push_back(tag + ":" + hook); }
};
QX_REGISTER_TYPE(Tagged, ScriptComponent)

class OnlyLate : public Tagged {
    QX_OBJECT("HooksOnlyLate")
protected:
    void LateUpdate() override { Record("LateUpdate"); }
};
QX_REGISTER_TYPE(OnlyLate, Tagged)

class OnlyUpdate : public Tagged {
    QX_OBJECT("HooksOnlyUpdate")
public:
    void Update() override { Record("Update"); }  // public: the probe must see it as well
};
QX_REGISTER_TYPE(OnlyUpdate, Tagged)

class EveryHook : public Tagged {
    QX_OBJECT("HooksEveryHook")
protected:
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
};
QX_REGISTER_TYPE(EveryHook, Tagged)

// Derived twice: the middle type overrides nothing, the grandchild a private FixedUpdate.
class Middle : public Tagged {
    QX_OBJECT("HooksMiddle")
};
QX_REGISTER_TYPE(Middle, Tagged)

class Grandchild : public Middle {
    QX_OBJECT("HooksGrandchild")
private:
    void FixedUpdate() override { Record("FixedUpdate"); }
};
QX_REGISTER_TYPE(Grandchild, Middle)

// The override sits in the middle and is private there; the grandchild adds nothing.
class PrivateMiddle : public Tagged {
    QX_OBJECT("HooksPrivateMiddle")
private:
    void Update() override { Record("Update"); }
};
QX_REGISTER_TYPE(PrivateMiddle, Tagged)

class BelowPrivateMiddle : public PrivateMiddle {
    QX_OBJECT("HooksBelowPrivateMiddle")
};
QX_REGISTER_TYPE(BelowPrivateMiddle, PrivateMiddle)

// In its Update, enables, disables or destroys another component.
class Switcher : public Tagged {
    QX_OBJECT("HooksSwitcher")
public:
    Ref<ScriptComponent> target;
    bool enable = true;
    bool destroy = false;

protected:
    void Update() override {
        Record("Update");
        if (target && destroy) Object::DestroyImmediate(target);
        else if (target) target->SetEnabled(enable);
        target = nullptr;
    }
};
QX_REGISTER_TYPE(Switcher, Tagged)

constexpr uint8_t kFixed = ScriptHookBit(ScriptHook::FixedUpdate);
constexpr uint8_t kUpdate = ScriptHookBit(ScriptHook::Update);
constexpr uint8_t kLate = ScriptHookBit(ScriptHook::LateUpdate);

class ScriptHooksTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Calls.clear();
    }
    template <class T>
    Ref<T> Make(const std::string& tag) {
        auto c = GameObject::Create(tag)->AddComponent<T>();
        c->tag = tag;
        return c;
    }
    // One frame of exactly one fixed step, after the Starts have run.
    std::vector<std::string> Frame() {
        g_Calls.clear();
        player->Step(0.02);
        return g_Calls;
    }
};

TEST_F(ScriptHooksTest, TheProbeFindsEveryOverrideAndOnlyOverrides) {
    struct Case {
        const char* type;
        uint8_t expected;
        uint8_t found;
    };
    const Case cases[] = {
        {"base with no hooks", 0, ScriptHookProbe::OverriddenHooks<Tagged>()},
        {"only LateUpdate", kLate, ScriptHookProbe::OverriddenHooks<OnlyLate>()},
        {"only a public Update", kUpdate, ScriptHookProbe::OverriddenHooks<OnlyUpdate>()},
        {"every hook", kFixed | kUpdate | kLate, ScriptHookProbe::OverriddenHooks<EveryHook>()},
        {"middle overrides nothing", 0, ScriptHookProbe::OverriddenHooks<Middle>()},
        {"private FixedUpdate in the grandchild", kFixed, ScriptHookProbe::OverriddenHooks<Grandchild>()},
        {"private Update in the middle", kUpdate, ScriptHookProbe::OverriddenHooks<BelowPrivateMiddle>()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
}

TEST_F(ScriptHooksTest, EveryEngineCreatorRecordsTheHooksOfTheExactType) {
    auto go = GameObject::Create("a");
    auto byTemplate = go->AddComponent<Grandchild>();
    auto byName = go->AddComponent("HooksGrandchild");
    auto byFactory = std::static_pointer_cast<ScriptComponent>(TypeRegistry::Get().Create("HooksOnlyLate"));
    ASSERT_TRUE(byName);
    ASSERT_TRUE(byFactory);
    EXPECT_EQ(byTemplate->InternalTypeHooks(), kFixed);
    EXPECT_EQ(static_cast<ScriptComponent*>(byName.Get())->InternalTypeHooks(), kFixed);
    EXPECT_EQ(byFactory->InternalTypeHooks(), kLate);
    // A copy is made by the factory of its type.
    auto copy = Instantiate(go);
    auto copied = copy->GetComponent<Grandchild>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->InternalTypeHooks(), kFixed);
}

TEST_F(ScriptHooksTest, EachTypeIsCalledInExactlyItsHooks) {
    Make<OnlyLate>("late");
    Make<OnlyUpdate>("update");
    Make<Grandchild>("grand");
    Make<BelowPrivateMiddle>("below");
    Make<Middle>("none");
    player->Step(0.001);  // the Starts
    const std::vector<std::string> expected{"grand:FixedUpdate", "update:Update", "below:Update", "late:LateUpdate"};
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(Frame(), expected);
    auto& runner = ScriptRunner::Get();
    EXPECT_EQ(runner.Count(), 5u);
    EXPECT_EQ(runner.HookCount(ScriptHook::FixedUpdate), 1u);
    EXPECT_EQ(runner.HookCount(ScriptHook::Update), 2u);
    EXPECT_EQ(runner.HookCount(ScriptHook::LateUpdate), 1u);
}

TEST_F(ScriptHooksTest, EachHookRunsInEnableOrderAndAReenabledComponentMovesLast) {
    auto a = Make<EveryHook>("a");
    Make<OnlyLate>("b");
    Make<EveryHook>("c");
    player->Step(0.001);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                                                 "c:LateUpdate"}));
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c:FixedUpdate", "a:FixedUpdate", "c:Update", "a:Update", "b:LateUpdate", "c:LateUpdate",
                                                 "a:LateUpdate"}));
}

TEST_F(ScriptHooksTest, ComponentsSwitchedDuringTheUpdatePass) {
    struct Case {
        const char* what;
        bool targetStarted;  // the target ran its Start before it was disabled
        bool enable;
        std::vector<std::string> thisFrame, nextFrame;
    };
    const Case cases[] = {
        // Enabled during Update: not in this Update pass; a started one joins this
        // frame's LateUpdate, a fresh one starts next frame first.
        {"started, enabled", true, true, {"s:Update", "t:LateUpdate"}, {"s:Update", "t:LateUpdate"}},
        {"fresh, enabled", false, true, {"s:Update"}, {"s:Update", "t:LateUpdate"}},
        // Disabled during Update, before its own turn: called in no hook from then on.
        {"started, disabled", true, false, {"s:Update"}, {"s:Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Make<OnlyLate>("t");
        if (c.targetStarted) player->Step(0.001);
        target->SetEnabled(!c.enable);
        auto switcher = Make<Switcher>("s");
        player->Step(0.001);  // the switcher's Start (and its first Update, with no target yet)
        switcher->target = target;
        switcher->enable = c.enable;
        EXPECT_EQ(Frame(), c.thisFrame);
        EXPECT_EQ(Frame(), c.nextFrame);
        Object::DestroyImmediate(Ref<Object>(&target->GetGameObject()));
        Object::DestroyImmediate(Ref<Object>(&switcher->GetGameObject()));
        EXPECT_EQ(ScriptRunner::Get().Count(), 0u);
    }
}

TEST_F(ScriptHooksTest, AComponentDestroyedInAPassLeavesEveryList) {
    auto killer = Make<Switcher>("k");
    auto victim = Make<EveryHook>("v");
    Make<EveryHook>("after");
    player->Step(0.001);
    killer->target = victim;
    killer->destroy = true;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"v:FixedUpdate", "after:FixedUpdate", "k:Update", "after:Update", "after:LateUpdate"}));
    EXPECT_FALSE(victim);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"after:FixedUpdate", "k:Update", "after:Update", "after:LateUpdate"}));
    auto& runner = ScriptRunner::Get();
    EXPECT_EQ(runner.Count(), 2u);
    EXPECT_EQ(runner.HookCount(ScriptHook::FixedUpdate), 1u);
    EXPECT_EQ(runner.HookCount(ScriptHook::Update), 2u);
    EXPECT_EQ(runner.HookCount(ScriptHook::LateUpdate), 1u);
}

}  // namespace
