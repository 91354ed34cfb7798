/*
 * Checks how an event keeps its callbacks and when two callbacks count as the same. Actions are
 * added and removed with += and -=, and Invoke calls them in the order they were added. The tests
 * let the callbacks write to a local log, then compare that log or the number of entries left.
 * Removal rests on equality of actions, so bound members and wrapped lambdas behave differently.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Action;
using Engine::Event;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ".OnValue(" + std::to_string(v) + ")"); }
    void OnOther(int v) { log->push_back(name + ".OnOther(" + std::to_string(v) + ")"); }
};

// Both the object and the method count for equality: removing a with OnValue leaves b with OnValue
// and a with OnOther in place.
TEST(EventTest, BoundMemberIsRemovedThroughAnyEqualBinding) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e += Action<int>::Bind(&a, &Listener::OnValue);
    e += Action<int>::Bind(&b, &Listener::OnValue);
    e += Action<int>::Bind(&a, &Listener::OnOther);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnValue(1)", "b.OnValue(1)", "a.OnOther(1)"}));
    // A fresh binding of the same pair finds the one that was added.
    e -= Action<int>::Bind(&a, &Listener::OnValue);
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnValue(2)", "a.OnOther(2)"}));
    EXPECT_TRUE(e.Contains(Action<int>::Bind(&a, &Listener::OnOther)));
    EXPECT_FALSE(e.Contains(Action<int>::Bind(&a, &Listener::OnValue)));
}

TEST(EventTest, LambdaIsRemovedOnlyThroughItsAction) {
    std::vector<std::string> log;
    // One lambda wrapped twice gives two unequal actions; only a copy of an action equals it. Code
    // that wants to unsubscribe a lambda must therefore keep the Action.
    auto body = [&log](int v) { log.push_back("lambda " + std::to_string(v)); };
    Action<int> first = body;
    Action<int> second = body;
    EXPECT_FALSE(first == second);
    Action<int> copy = first;
    EXPECT_TRUE(copy == first);
    Event<int> e;
    e += first;
    e += second;
    e -= Action<int>(body);  // a new wrapping is another callback: nothing removed
    EXPECT_EQ(e.Count(), 2u);
    e -= copy;
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_TRUE(e.Contains(second));
    EXPECT_FALSE(e.Contains(first));
}

TEST(EventTest, RemoveTakesTheLastMatchingEntry) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    auto av = Action<int>::Bind(&a, &Listener::OnValue);
    e += av;
    e += Action<int>::Bind(&b, &Listener::OnValue);
    e += av;
    // The list is a, b, a here. Taking the last match leaves a, b; taking the first would leave b,
    // a and change the call order.
    e -= av;
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnValue(0)", "b.OnValue(0)"}));
    e -= av;
    e -= av;  // nothing left to remove
    log.clear();
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnValue(0)"}));
}

TEST(EventTest, ChangesDuringInvokeTakeEffectNextTime) {
    std::vector<std::string> log;
    Event<> e;
    Action<> late = [&] { log.push_back("late"); };
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself by its own action.
    Action<> self;
    self = [&] {
        log.push_back("self");
        e -= self;
        e += late;
    };
    e += self;
    e += [&] { log.push_back("second"); };
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "second"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "late"}));
}

TEST(EventTest, InvokeAndClearCallsEachOnceAndKeepsOnlyWhatWasAddedMeanwhile) {
    std::vector<std::string> log;
    Event<> e;
    auto counted = std::make_shared<int>(0);
    e += [&log, counted] { log.push_back("first"); };
    e += [&] {
        log.push_back("second");
        e += [&] { log.push_back("added"); };
    };
    std::weak_ptr<int> captured = counted;
    // The captured copy is now the only owner, so the weak pointer expires exactly when the event
    // lets go of the first callback.
    counted.reset();
    e.InvokeAndClear();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(captured.expired());  // what the called ones captured is let go of
    EXPECT_EQ(e.Count(), 1u);
    log.clear();
    e.InvokeAndClear();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
    EXPECT_TRUE(e.Empty());
}

// A null pointer and an empty Action are treated alike, so adding either leaves the event empty.
TEST(EventTest, NullActionsAreNeitherAddedNorCalled) {
    Event<int> e;
    e += nullptr;
    e += Action<int>();
    EXPECT_TRUE(e.Empty());
    Action<int> none;
    EXPECT_TRUE(none == nullptr);
    none(3);  // calling an empty action does nothing
    e.Invoke(1);
}

}  // namespace
