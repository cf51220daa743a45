/*
 * Drives a small state machine whose states write what they do to a shared blackboard, so one
 * string shows the order of enters, exits, updates and routine steps. A change takes effect inside
 * the call that asks for it, and the caller then goes on.
 */
#include "framework/states/state_machine.h"

#include "engine/core/probe.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct Diary {
    std::string text;
};

class Machine : public States::AbstractStateMachine<Diary> {
public:
    void OnCreate() override { CreateBlackboard(); }
};

struct Ticking : Machine::UpdateState {
    void Enter() override { Blackboard().text += fmt::format("ticking{} ", ++visits); }
    void OnUpdate() override { Blackboard().text += "tick "; }

    int visits = 0;
};

struct Passing : Machine::State {
    void Enter() override {
        ChangeState<Ticking>();
        Blackboard().text += "passed ";
    }
    void Exit() override { Blackboard().text += "left "; }
};

struct Waiting : Machine::EnumeratorState {
    Routine Enumerator() override {
        Blackboard().text += "waiting ";
        co_await Seconds(1);
        ChangeState<Passing>();
        Blackboard().text += "tail ";
        co_await NextFrame();
        Blackboard().text += "resumed ";
    }
};

class StateMachine : public WorldTest {
protected:
    std::string TakeDiary() { return std::exchange(machine->Blackboard().text, {}); }

    Ref<Machine> machine = Object::Create("Machine")->AddComponent<Machine>();
};

TEST_F(StateMachine, ChangesNestAndTheAskingRoutineRunsOnToItsNextWait) {
    machine->ChangeState<Waiting>();
    EXPECT_EQ(TakeDiary(), "waiting ");
    EXPECT_EQ(Probe::Take().states, std::vector<std::string>{"Waiting"});
    ASSERT_TRUE(RunUntil([&] { return machine->IsIn<Ticking>(); }));
    // Passing asks for Ticking while it is still entering, so "left" and "ticking1" come before
    // its own "passed"; then Waiting writes "tail". Its wait for the next frame never ends, as its
    // state is gone.
    EXPECT_EQ(TakeDiary(), "left ticking1 passed tail ");
    RunFrames(2);
    EXPECT_EQ(TakeDiary(), "tick tick ");
}

TEST_F(StateMachine, AChangeStopsEveryRoutineAndStatesKeepTheirFields) {
    machine->ChangeState<Ticking>();
    machine->ChangeState<Waiting>();
    RunSeconds(0.7f);
    machine->ChangeState<Waiting>();
    RunSeconds(0.7f);
    machine->ChangeState<Ticking>();
    // The first wait would have ended at 1 second of the 1.4 that pass, so its routine was
    // stopped. Ticking counts 2 because its object is kept.
    EXPECT_EQ(TakeDiary(), "ticking1 waiting waiting ticking2 ");
}

}  // namespace

}  // namespace Brennik::Tolvik
