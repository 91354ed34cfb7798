#include "framework/common/FSMState.h"
#include "framework/common/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace QXGame::Common;

namespace {

enum class Phase { None = 0, Idle = 1, Walk = 2, Jump = 3 };

struct Hero {
    std::vector<std::string> calls;
};

// Records each handler as "<name>:<handler>" on the owner.
class Recording : public FSMState<Hero, Phase> {
public:
    Recording(Phase id, std::string name, std::vector<std::string>* early = nullptr)
        : m_Id(id), m_Name(std::move(name)), m_Early(early) {}
    Phase StateID() const override { return m_Id; }
    void Init() override { Note("Init"); }
    void Enter() override { Note("Enter"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Exit() override { Note("Exit"); }
    Hero* Owner() const { return entity; }

private:
    void Note(const char* what) {
        // Init runs before the owner is handed over, so it records elsewhere.
        if (entity) entity->calls.push_back(m_Name + ":" + what);
        else if (m_Early) m_Early->push_back(m_Name + ":" + what);
    }
    Phase m_Id;
    std::string m_Name;
    std::vector<std::string>* m_Early;
};

// Forgets to name its identifier.
class Unnamed : public FSMState<Hero, Phase> {
public:
    void Init() override { initialised = true; }
    bool initialised = false;
    Hero* Owner() const { return entity; }
};

class FiniteStateMachineTest : public ::testing::Test {
protected:
    Hero hero;
    FiniteStateMachine<Hero, Phase> fsm{&hero};
    std::shared_ptr<Recording> idle = std::make_shared<Recording>(Phase::Idle, "Idle");
    std::shared_ptr<Recording> walk = std::make_shared<Recording>(Phase::Walk, "Walk");

    void SetUp() override {
        fsm.RegisterState(idle);
        fsm.RegisterState(walk);
        hero.calls.clear();
    }
    using Calls = std::vector<std::string>;
};

TEST_F(FiniteStateMachineTest, RegisteringInitialisesHandsOverTheOwnerAndDoesNotEnter) {
    std::vector<std::string> early;
    auto jump = std::make_shared<Recording>(Phase::Jump, "Jump", &early);
    EXPECT_EQ(fsm.RegisterState(jump), jump);
    EXPECT_EQ(early, Calls{"Jump:Init"});
    EXPECT_EQ(jump->Owner(), &hero);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetState(Phase::Jump), jump);
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_EQ(fsm.GetCurStateID(), Phase::None);
}

TEST_F(FiniteStateMachineTest, SwitchByIdentifierExitsBeforeEntering) {
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::Walk);
    EXPECT_EQ(hero.calls, (Calls{"Idle:Enter", "Idle:Exit", "Walk:Enter"}));
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Walk);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);
}

TEST_F(FiniteStateMachineTest, IdentifierFormSkipsTheCurrentStateButObjectFormReentersIt) {
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::Walk);
    hero.calls.clear();
    fsm.ChangeState(Phase::Walk);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);

    fsm.ChangeState(walk);
    EXPECT_EQ(hero.calls, (Calls{"Walk:Exit", "Walk:Enter"}));
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Walk);
}

TEST_F(FiniteStateMachineTest, RevertSwapsCurrentAndPreviousEachTime) {
    fsm.RevertToPreviousState();
    EXPECT_TRUE(hero.calls.empty());
    fsm.ChangeState(Phase::Idle);
    fsm.RevertToPreviousState();  // previous is none after the first switch
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Idle);

    fsm.ChangeState(Phase::Walk);
    hero.calls.clear();
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Idle);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Walk);
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Walk);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);
    EXPECT_EQ(hero.calls, (Calls{"Walk:Exit", "Idle:Enter", "Idle:Exit", "Walk:Enter"}));
}

TEST_F(FiniteStateMachineTest, ClearAwakeAndDestroyForgetStatesWithoutExit) {
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::Walk);
    hero.calls.clear();
    fsm.ClearState();
    EXPECT_EQ(fsm.GetCurStateID(), Phase::None);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::None);

    fsm.ChangeState(Phase::Idle);
    fsm.Awake();
    EXPECT_EQ(fsm.GetCurState(), nullptr);

    fsm.ChangeState(Phase::Walk);
    fsm.OnDestroy();
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_THROW(fsm.GetState(Phase::Idle), std::out_of_range);
    EXPECT_EQ(hero.calls, (Calls{"Idle:Enter", "Walk:Enter"}));
}

TEST_F(FiniteStateMachineTest, UnregisteringTheCurrentStateLeavesItCurrent) {
    fsm.ChangeState(Phase::Idle);
    fsm.UnregisterState(idle);
    EXPECT_EQ(fsm.GetCurState(), idle);
    fsm.ChangeState(Phase::Walk);
    EXPECT_EQ(hero.calls, (Calls{"Idle:Enter", "Idle:Exit", "Walk:Enter"}));
    EXPECT_THROW(fsm.ChangeState(Phase::Idle), std::out_of_range);
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.GetCurState(), idle) << "the object itself still works";
}

TEST_F(FiniteStateMachineTest, PerFrameCallsReachOnlyTheCurrentState) {
    fsm.Update();
    EXPECT_TRUE(hero.calls.empty());
    fsm.ChangeState(Phase::Walk);
    fsm.Update();
    fsm.LateUpdate();
    fsm.FixedUpdate();
    EXPECT_EQ(hero.calls, (Calls{"Walk:Enter", "Walk:Update", "Walk:LateUpdate", "Walk:FixedUpdate"}));
}

TEST_F(FiniteStateMachineTest, StateWithoutIdentifierIsRefusedAfterInitAndOwner) {
    auto unnamed = std::make_shared<Unnamed>();
    try {
        fsm.RegisterState(unnamed);
        FAIL() << "registration of a state without identifier succeeded";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "State ID not spicified in child class");
    }
    EXPECT_TRUE(unnamed->initialised);
    EXPECT_EQ(unnamed->Owner(), &hero);
}

TEST_F(FiniteStateMachineTest, DuplicateIdentifierIsRefusedAndTheFirstStays) {
    std::vector<std::string> early;
    auto second = std::make_shared<Recording>(Phase::Idle, "Second", &early);
    EXPECT_THROW(fsm.RegisterState(second), std::invalid_argument);
    EXPECT_EQ(early, Calls{"Second:Init"});
    EXPECT_EQ(second->Owner(), &hero);
    EXPECT_EQ(fsm.GetState(Phase::Idle), idle);
}

TEST_F(FiniteStateMachineTest, UnknownIdentifierFailsBeforeAnythingExits) {
    fsm.ChangeState(Phase::Idle);
    hero.calls.clear();
    EXPECT_THROW(fsm.ChangeState(Phase::Jump), std::out_of_range);
    EXPECT_THROW(fsm.GetState(Phase::Jump), std::out_of_range);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetCurState(), idle);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::None);
}

}  // namespace
