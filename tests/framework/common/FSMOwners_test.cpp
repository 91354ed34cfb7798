/*
 * Checks that two owner bases, one a plain object and one a scene component, pass state switches
 * and queries on to the state machine they hold. Both owners create that machine in FSMInit, which
 * has to run before states are registered or entered. The steps append entries such as
 * "Menu:Enter" to a shared vector, so one comparison covers both which handlers ran and their
 * order. The plain owner is driven by direct calls, while the component also gets Awake and Update
 * from the engine.
 */
#include "framework/common/FSMMonoSingle.h"
#include "framework/common/FSMSimpleClass.h"
#include "framework/common/FSMState.h"

#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace QXGame::Common;

namespace {

enum class Mode { None = 0, Menu = 1, Battle = 2 };

// Templated on the owner so that both owner kinds can use it. The call list is only borrowed and
// has to outlive the step.
template <class Owner>
class Step : public FSMState<Owner, Mode> {
public:
    Step(Mode id, std::vector<std::string>* calls) : m_Id(id), m_Calls(calls) {}
    Mode StateID() const override { return m_Id; }
    void Enter() override { m_Calls->push_back(Name() + ":Enter"); }
    void Update() override { m_Calls->push_back(Name() + ":Update"); }
    void Exit() override { m_Calls->push_back(Name() + ":Exit"); }
    // The base class depends on Owner, so the lookup finds its member only through this->.
    Owner* Entity() const { return this->entity; }

private:
    std::string Name() const { return m_Id == Mode::Menu ? "Menu" : "Battle"; }
    Mode m_Id;
    std::vector<std::string>* m_Calls;
};

class Flow : public FSMSimpleClass<Flow, Mode> {
public:
    void FSMInit() override { FSM = std::make_unique<FiniteStateMachine<Flow, Mode>>(this); }
    void Go(Mode m) { ChangeState(m); }
    Mode Current() { return GetCurStateID(); }
};

class Director : public FSMMonoSingle<Director, Mode> {
    QX_OBJECT("TestFSMDirector")
public:
    std::vector<std::string> calls;
    void Go(Mode m) { ChangeState(m); }

protected:
    void Awake() override {
        FSMMonoSingle::Awake();
        // The machine has to exist before the registrations below, which are stored in it.
        FSMInit();
        RegisterState(std::make_shared<Step<Director>>(Mode::Menu, &calls));
        RegisterState(std::make_shared<Step<Director>>(Mode::Battle, &calls));
    }
    void Update() override { FSM->Update(); }

public:
    void FSMInit() override { FSM = std::make_unique<FiniteStateMachine<Director, Mode>>(this); }
};
QX_REGISTER_TYPE(Director, Engine::ScriptComponent)

// Never creates its machine.
class Careless : public FSMSimpleClass<Careless, Mode> {};

TEST(FSMSimpleClassTest, ForwardsToItsMachineByIdentifier) {
    std::vector<std::string> calls;
    Flow flow;
    flow.FSMInit();
    auto menu = std::make_shared<Step<Flow>>(Mode::Menu, &calls);
    flow.RegisterState(menu);
    flow.RegisterState(std::make_shared<Step<Flow>>(Mode::Battle, &calls));
    EXPECT_EQ(menu->Entity(), &flow);
    flow.Go(Mode::Menu);
    flow.Go(Mode::Battle);
    // Battle is already current, so this adds no entries and leaves Menu as the previous state;
    // that is why the revert lands on Menu.
    flow.Go(Mode::Battle);
    flow.RevertToPreviousState();
    EXPECT_EQ(flow.Current(), Mode::Menu);
    EXPECT_EQ(flow.GetPreviousStateID(), Mode::Battle);
    EXPECT_EQ(flow.GetState(Mode::Menu), menu);
    // Clearing runs no Exit, so the expected list ends with the Menu:Enter of the revert.
    flow.ClearState();
    EXPECT_EQ(flow.Current(), Mode::None);
    flow.OnDestroy();
    EXPECT_THROW(flow.GetState(Mode::Menu), std::out_of_range);
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu:Enter", "Menu:Exit", "Battle:Enter", "Battle:Exit", "Menu:Enter"}));
}

TEST(FSMSimpleClassTest, UseBeforeTheMachineExistsIsAFailure) {
    Careless careless;
    EXPECT_THROW(careless.RevertToPreviousState(), std::logic_error);
    EXPECT_THROW(careless.ClearState(), std::logic_error);
}

class FSMMonoSingleTest : public QXTest::PlayerFixture {};

TEST_F(FSMMonoSingleTest, DerivedComponentDrivesItsMachineFromTheFrameLoop) {
    auto go = Engine::GameObject::Create("director");
    auto director = go->AddComponent<Director>();
    ASSERT_EQ(Director::Instance(), director.Get());
    director->Go(Mode::Menu);
    // One frame passes while Menu is current, which accounts for the single Menu:Update.
    player->Step(0.02);
    director->Go(Mode::Battle);
    EXPECT_EQ(director->GetCurStateID(), Mode::Battle);
    EXPECT_EQ(director->GetPreviousStateID(), Mode::Menu);
    EXPECT_EQ(director->calls, (std::vector<std::string>{"Menu:Enter", "Menu:Update", "Menu:Exit", "Battle:Enter"}));
}

TEST_F(FSMMonoSingleTest, TeardownClearsTheMachineButNotTheRegistration) {
    auto go = Engine::GameObject::Create("director");
    auto director = go->AddComponent<Director>();
    director->Go(Mode::Menu);
    // Called by hand, so the machine is emptied while the component itself lives on and is still
    // found by Instance.
    director->OnDestroy();
    EXPECT_EQ(director->GetCurState(), nullptr);
    EXPECT_THROW(director->Go(Mode::Menu), std::out_of_range) << "the registrations are gone";
    EXPECT_EQ(Director::Instance(), director.Get());
    EXPECT_EQ(director->calls, std::vector<std::string>{"Menu:Enter"});

    // Destroying the component leaves no registration behind to dangle.
    Engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(Director::Exist());
    EXPECT_EQ(Director::Instance(), nullptr);
}

}  // namespace
