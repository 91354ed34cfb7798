/*
 * Pins down the contract of the state machine on its own: registration, switching by identifier or
 * by object, reverting, clearing and teardown. Recording states write each handler call to the
 * owner's list, and the tests compare that list with the exact expected order. A state gets its
 * owner during registration, after Init and before its identifier is checked. The last tests use
 * Hooked states, which call back into the machine from inside a handler, to fix what happens when
 * it is torn down or switched again halfway through a switch.
 */
#include "framework/common/FSMState.h"
#include "framework/common/FiniteStateMachine.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace QXGame::Common;

namespace {

enum class Phase { None = 0, Idle = 1, Walk = 2, Jump = 3 };

// Stands in as the owner; its list is the shared log that the states write to in call order.
struct Hero {
    std::vector<std::string> calls;
};

// Records each handler as "<name>:<handler>" on the owner.
class Recording : public FSMState<Hero, Phase> {
public:
    // Without an early list, whatever is recorded before the owner arrives is dropped, so the
    // fixture's own states leave no trace of Init.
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
    // Sets a flag instead of logging, because no owner is available yet when Init runs.
    void Init() override { initialised = true; }
    bool initialised = false;
    Hero* Owner() const { return entity; }
};

class FiniteStateMachineTest : public ::testing::Test {
protected:
    Hero hero;
    // The machine holds hero's address, so hero is declared first: it is built earlier and
    // destroyed later.
    FiniteStateMachine<Hero, Phase> fsm{&hero};
    std::shared_ptr<Recording> idle = std::make_shared<Recording>(Phase::Idle, "Idle");
    std::shared_ptr<Recording> walk = std::make_shared<Recording>(Phase::Walk, "Walk");

    void SetUp() override {
        fsm.RegisterState(idle);
        fsm.RegisterState(walk);
        // Starts each test with an empty log, so expected lists hold only what the test itself
        // triggers.
        hero.calls.clear();
    }
    using Calls = std::vector<std::string>;
};

TEST_F(FiniteStateMachineTest, RegisteringInitialisesHandsOverTheOwnerAndDoesNotEnter) {
    std::vector<std::string> early;
    auto jump = std::make_shared<Recording>(Phase::Jump, "Jump", &early);
    // Registration hands back the same object it was given, not a copy.
    EXPECT_EQ(fsm.RegisterState(jump), jump);
    EXPECT_EQ(early, Calls{"Jump:Init"});
    EXPECT_EQ(jump->Owner(), &hero);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetState(Phase::Jump), jump);
    // Registering makes nothing current; with no current state the identifier reads as the enum's
    // zero value.
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_EQ(fsm.GetCurStateID(), Phase::None);
}

TEST_F(FiniteStateMachineTest, SwitchByIdentifierExitsBeforeEntering) {
    // Nothing is current yet, so the first switch has no Exit to run and the log opens with
    // Idle:Enter.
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
    // Asking by identifier for the state that is already current does nothing: no handlers run,
    // and previous stays Idle instead of becoming Walk.
    fsm.ChangeState(Phase::Walk);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);

    // Passing the object skips that check, so Walk exits and enters again and becomes its own
    // previous state.
    fsm.ChangeState(walk);
    EXPECT_EQ(hero.calls, (Calls{"Walk:Exit", "Walk:Enter"}));
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Walk);
}

TEST_F(FiniteStateMachineTest, RevertSwapsCurrentAndPreviousEachTime) {
    // With neither a current nor a previous state, a revert is a no-op and not an error.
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
    // A revert is itself a switch that records the state it leaves, so a second one goes back to
    // Walk rather than further into the past. There is one step of memory, not a history stack.
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Walk);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);
    EXPECT_EQ(hero.calls, (Calls{"Walk:Exit", "Idle:Enter", "Idle:Exit", "Walk:Enter"}));
}

TEST_F(FiniteStateMachineTest, ClearAwakeAndDestroyForgetStatesWithoutExit) {
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::Walk);
    hero.calls.clear();
    // Both the current and the previous state are forgotten, but the registrations stay, which is
    // why Idle can be entered again just below.
    fsm.ClearState();
    EXPECT_EQ(fsm.GetCurStateID(), Phase::None);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::None);

    fsm.ChangeState(Phase::Idle);
    // Awake also drops the current state while keeping the registrations, so the switch to Walk
    // still finds its target.
    fsm.Awake();
    EXPECT_EQ(fsm.GetCurState(), nullptr);

    fsm.ChangeState(Phase::Walk);
    // Unlike the two resets above, this empties the registrations as well, so the lookup by
    // identifier throws.
    fsm.OnDestroy();
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_THROW(fsm.GetState(Phase::Idle), std::out_of_range);
    // The log was cleared after the first two switches, so it holds just the two later entries; an
    // Exit from any of the three resets would show up here.
    EXPECT_EQ(hero.calls, (Calls{"Idle:Enter", "Walk:Enter"}));
}

TEST_F(FiniteStateMachineTest, UnregisteringTheCurrentStateLeavesItCurrent) {
    fsm.ChangeState(Phase::Idle);
    // Unregistering removes only the lookup by identifier. The machine still holds the object as
    // its current state, and the next switch runs its Exit as usual.
    fsm.UnregisterState(idle);
    EXPECT_EQ(fsm.GetCurState(), idle);
    fsm.ChangeState(Phase::Walk);
    EXPECT_EQ(hero.calls, (Calls{"Idle:Enter", "Idle:Exit", "Walk:Enter"}));
    EXPECT_THROW(fsm.ChangeState(Phase::Idle), std::out_of_range);
    // The previous state is kept as an object, so the revert needs no lookup and succeeds where
    // the switch by identifier just threw.
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.GetCurState(), idle) << "the object itself still works";
}

TEST_F(FiniteStateMachineTest, PerFrameCallsReachOnlyTheCurrentState) {
    // Without a current state the per-frame calls do nothing, so an owner may forward them before
    // its first switch.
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
        // The identifier is checked last: Init has run and the owner is set by the time the
        // exception leaves, and neither is undone.
        fsm.RegisterState(unnamed);
        FAIL() << "registration of a state without identifier succeeded";
    } catch (const std::invalid_argument& e) {
        // The text is compared exactly, spelling included, so a change to the message in the
        // machine has to be made here too.
        EXPECT_STREQ(e.what(), "State ID not spicified in child class");
    }
    EXPECT_TRUE(unnamed->initialised);
    EXPECT_EQ(unnamed->Owner(), &hero);
}

TEST_F(FiniteStateMachineTest, DuplicateIdentifierIsRefusedAndTheFirstStays) {
    std::vector<std::string> early;
    auto second = std::make_shared<Recording>(Phase::Idle, "Second", &early);
    // The duplicate has already been through Init and been given its owner when it is refused; the
    // entry for Idle keeps pointing to the first object.
    EXPECT_THROW(fsm.RegisterState(second), std::invalid_argument);
    EXPECT_EQ(early, Calls{"Second:Init"});
    EXPECT_EQ(second->Owner(), &hero);
    EXPECT_EQ(fsm.GetState(Phase::Idle), idle);
}

TEST_F(FiniteStateMachineTest, UnknownIdentifierFailsBeforeAnythingExits) {
    fsm.ChangeState(Phase::Idle);
    hero.calls.clear();
    // The target is looked up before the current state is left. If Exit ran first, a wrong
    // identifier would leave the machine between two states.
    EXPECT_THROW(fsm.ChangeState(Phase::Jump), std::out_of_range);
    EXPECT_THROW(fsm.GetState(Phase::Jump), std::out_of_range);
    EXPECT_TRUE(hero.calls.empty());
    EXPECT_EQ(fsm.GetCurState(), idle);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::None);
}

// Runs a hook inside its Enter or Exit, then records the handler on the owner.
class Hooked : public FSMState<Hero, Phase> {
public:
    Hooked(Phase id, std::string name) : m_Id(id), m_Name(std::move(name)) {}
    Phase StateID() const override { return m_Id; }
    void Enter() override {
        // The exchange moves the hook out before calling it, so it fires once and a re-entry
        // through the hook cannot start it again. The moved-out function is a temporary that lives
        // until the call ends, so its captures stay valid whatever the hook does to the state.
        if (onEnter) std::exchange(onEnter, nullptr)();
        // The state's own members are read after the hook returns, so the machine has to keep the
        // state alive until the handler is done, even when the hook has dropped every
        // registration.
        entity->calls.push_back(m_Name + ":Enter");
    }
    void Exit() override {
        if (onExit) std::exchange(onExit, nullptr)();
        entity->calls.push_back(m_Name + ":Exit");
    }
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
        entity->calls.push_back(m_Name + ":Update");
    }
    std::function<void()> onEnter, onExit, onUpdate;

private:
    Phase m_Id;
    std::string m_Name;
};

TEST(FiniteStateMachineTeardownTest, AStateOutlivesItsOwnHandlerWhenItTearsTheMachineDown) {
    // The states are held by the machine only: a teardown inside a handler drops them.
    enum class Where { Enter, Exit, Update, DeleteInExit };
    struct Case {
        const char* name;
        Where where;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Enter", Where::Enter, {"A:Enter"}},
        {"Exit", Where::Exit, {"A:Enter", "A:Exit"}},  // B is not entered on a torn-down machine
        {"Update", Where::Update, {"A:Enter", "A:Update"}},
        {"machine deleted in Exit", Where::DeleteInExit, {"A:Enter", "A:Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero hero;
        auto fsm = std::make_unique<FiniteStateMachine<Hero, Phase>>(&hero);
        // Weak pointers let the test reach the states to install hooks without keeping them alive,
        // and later show that they were released.
        std::weak_ptr<Hooked> a, b;
        {
            // These owning pointers end with the block, leaving the machine as the sole owner. If
            // one survived, the expiry checks below would fail.
            auto sa = std::make_shared<Hooked>(Phase::Idle, "A");
            auto sb = std::make_shared<Hooked>(Phase::Walk, "B");
            a = sa;
            b = sb;
            fsm->RegisterState(sa);
            fsm->RegisterState(sb);
        }
        // The teardown goes through this pointer; the case that deletes the machine resets the
        // unique_ptr instead.
        auto* machine = fsm.get();
        auto tearDown = [&] { machine->OnDestroy(); };
        // Each hook goes in just before the step that should trigger it: the Enter hook before the
        // first switch, the others once A is current.
        if (c.where == Where::Enter) a.lock()->onEnter = tearDown;
        fsm->ChangeState(Phase::Idle);
        if (c.where == Where::Exit) a.lock()->onExit = tearDown;
        if (c.where == Where::DeleteInExit) a.lock()->onExit = [&] { fsm.reset(); };
        if (c.where == Where::Update) {
            a.lock()->onUpdate = tearDown;
            fsm->Update();
        } else if (c.where != Where::Enter) {
            fsm->ChangeState(Phase::Walk);
        }
        EXPECT_EQ(hero.calls, c.calls);
        // The states live through their own handler but no longer: once the outer call returns,
        // the last reference is gone.
        EXPECT_TRUE(a.expired());
        EXPECT_TRUE(b.expired());
        // Empty in the case that deletes the machine, where there is nothing left to query.
        if (fsm) {
            EXPECT_EQ(fsm->GetCurState(), nullptr);
            EXPECT_THROW(fsm->ChangeState(Phase::Walk), std::out_of_range);  // nothing registered
        }
    }
}

TEST(FiniteStateMachineTeardownTest, ASwitchFromInsideExitIsRefusedWithAnError) {
    Engine::LogCapture log;
    Hero hero;
    FiniteStateMachine<Hero, Phase> fsm(&hero);
    auto a = std::make_shared<Hooked>(Phase::Idle, "A");
    auto b = std::make_shared<Hooked>(Phase::Walk, "B");
    auto j = std::make_shared<Hooked>(Phase::Jump, "J");
    fsm.RegisterState(a);
    fsm.RegisterState(b);
    fsm.RegisterState(j);
    fsm.ChangeState(Phase::Idle);
    // Both ways of switching are tried while A is being left. Neither takes effect, and the outer
    // switch to Walk carries on as if they had not been made.
    a->onExit = [&] {
        fsm.ChangeState(Phase::Jump);
        fsm.RevertToPreviousState();
    };
    fsm.ChangeState(Phase::Walk);
    EXPECT_EQ(hero.calls, (std::vector<std::string>{"A:Enter", "A:Exit", "B:Enter"}));
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Walk);
    EXPECT_EQ(fsm.GetPreviousStateID(), Phase::Idle);
    // One error is logged per refused call: one for the switch by identifier and one for the
    // revert.
    EXPECT_EQ(log.Count("FiniteStateMachine: a state switch from inside Exit() is refused"), 2u);
    // A switch from inside Enter is the usual way to chain states and goes through.
    b->onExit = [] {};
    j->onEnter = [&] { fsm.ChangeState(Phase::Idle); };
    hero.calls.clear();
    fsm.ChangeState(Phase::Jump);
    // Hooks run before their handler is logged, so the nested switch comes first: J is entered,
    // its hook switches to Idle, which logs J:Exit and A:Enter, and only then does J's own Enter
    // finish and log. The nested target stays current.
    EXPECT_EQ(hero.calls, (std::vector<std::string>{"B:Exit", "J:Exit", "A:Enter", "J:Enter"}));
    EXPECT_EQ(fsm.GetCurStateID(), Phase::Idle);
}

}  // namespace
