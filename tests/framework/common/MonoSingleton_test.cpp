/*
 * Fixes the rules of a per-type registration for scene components: the first one created is
 * recorded, and Instance and Exist report it until a destruction clears it. Creation and
 * destruction run through the engine's object lifecycle, so several tests step frames or toggle
 * activation to reach the right moment. Three component types are used: one observes its own
 * destruction, one shows that registrations are separate per type, and one leaves out the base
 * cleanup.
 */
#include "framework/common/MonoSingleton.h"

#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using QXGame::Common::MonoSingleton;

namespace {

class Manager : public MonoSingleton<Manager> {
    QX_OBJECT("MonoSingletonTestManager")
public:
    // Both members start at the opposite of what the test expects, so a handler that never ran
    // could not pass unnoticed.
    bool sawExistInDestroy = true;
    Manager* instanceInDestroy = nullptr;
protected:
    void OnDestroy() override {
        // The samples are taken before the base call because that call clears the registration.
        sawExistInDestroy = Exist();
        instanceInDestroy = Instance();
        MonoSingleton<Manager>::OnDestroy();
    }
};
QX_REGISTER_TYPE(Manager, ScriptComponent)

class Other : public MonoSingleton<Other> {
    QX_OBJECT("MonoSingletonTestOther")
};
QX_REGISTER_TYPE(Other, ScriptComponent)

// A subclass whose destruction handler forgets the base call: the registration stays.
class Forgetful : public MonoSingleton<Forgetful> {
    QX_OBJECT("MonoSingletonTestForgetful")
protected:
    void OnDestroy() override {}
};
QX_REGISTER_TYPE(Forgetful, ScriptComponent)

class MonoSingletonTest : public QXTest::PlayerFixture {};

TEST_F(MonoSingletonTest, ARegistrationLeftOnAFreedComponentReadsAsAbsent) {
    struct Case {
        const char* name;
        bool immediate;
    };
    // Covers both ways of freeing, since the deferred one keeps the object until the end of the
    // frame.
    for (Case c : {Case{"destroyed at once", true}, Case{"destroyed at the end of the frame", false}}) {
        SCOPED_TRACE(c.name);
        auto go = GameObject::Create("forgetful");
        go->AddComponent<Forgetful>();
        ASSERT_TRUE(Forgetful::Exist());
        if (c.immediate) Object::DestroyImmediate(go);
        else Object::Destroy(go);
        player->StepFrames(2);  // the engine frees it
        EXPECT_FALSE(Forgetful::Exist());
        EXPECT_EQ(Forgetful::Instance(), nullptr);
        // And the next one registers.
        auto next = GameObject::Create("next")->AddComponent<Forgetful>();
        EXPECT_EQ(Forgetful::Instance(), next.Get());
        // Leaves nothing registered, so the next row starts from the same state as the first.
        Object::DestroyImmediate(Engine::Ref<GameObject>(&next->GetGameObject()));
        player->Step();
    }
}

TEST_F(MonoSingletonTest, AbsentUntilAComponentIsCreated) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exist());
    auto go = GameObject::Create("m");
    // Switched off before the component is added, so that its creation handler is held back and
    // the registration with it.
    go->SetActive(false);
    auto m = go->AddComponent<Manager>();
    // The creation handler waits for activation.
    EXPECT_EQ(Manager::Instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Manager::Instance(), m.Get());
    EXPECT_TRUE(Manager::Exist());
    EXPECT_EQ(Other::Instance(), nullptr);  // each type has its own registration
}

TEST_F(MonoSingletonTest, FirstCreatedStaysRegisteredAndAnyDestructionClears) {
    auto first = GameObject::Create("first")->AddComponent<Manager>();
    auto second = GameObject::Create("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first.Get());
    EXPECT_TRUE(second);  // the second one is neither destroyed nor reported
    // The destroyed component was never the registered one, yet the registration is cleared and
    // the living first component is not put back.
    Object::DestroyImmediate(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exist());
    // The next one created registers again.
    auto third = GameObject::Create("third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), third.Get());
}

TEST_F(MonoSingletonTest, ExistIsFalseAtOnceAndInstanceNullAfterTheHandler) {
    auto go = GameObject::Create("m");
    auto m = go->AddComponent<Manager>();
    Manager* raw = m.Get();
    Object::DestroyImmediate(go);
    EXPECT_FALSE(raw->sawExistInDestroy);
    EXPECT_EQ(raw->instanceInDestroy, raw);  // still set while the handler runs
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exist());
}

TEST_F(MonoSingletonTest, DestroyedRegistrationIsReplacedByTheNextCreated) {
    auto first = GameObject::Create("first")->AddComponent<Manager>();
    // Deferred destruction, so a frame has to pass before the next component can take the free
    // registration.
    Object::Destroy(first);
    player->Step();
    auto next = GameObject::Create("next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next.Get());
}

TEST_F(MonoSingletonTest, SetActiveTogglesOnTrueAndAlwaysDeactivatesOnFalse) {
    auto holder = GameObject::Create("holder");
    auto m = holder->AddComponent<Manager>();
    struct Case { bool before; bool arg; bool after; };
    // The result is active only when true is passed to an inactive object. True on an active
    // object switches it off, and false gives inactive from either state.
    const Case cases[] = {{false, true, true}, {true, true, false}, {true, false, false}, {false, false, false}};
    for (auto c : cases) {
        // Goes through the game object, whose SetActive sets the given state directly, so each row
        // starts as listed.
        holder->SetActive(c.before);
        m->SetActive(c.arg);
        EXPECT_EQ(holder->ActiveSelf(), c.after) << "active " << c.before << ", SetActive(" << c.arg << ")";
    }
    holder->SetActive(false);
    m->SetActive(true);
    m->SetActive(true);
    EXPECT_FALSE(holder->ActiveSelf());  // twice from inactive: on, then off again
}

}  // namespace
