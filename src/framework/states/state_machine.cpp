/*
 * Runs one state at a time, forwarding the component's update hooks to it and naming it to the
 * probe.
 */
#include "framework/states/state_machine.h"

#include "engine/core/probe.h"

namespace Brennik::States {

namespace {

const ProbeSource probeSource{[](Probe& probe) {
    for (const Ref<StateMachineBase>& machine : Scenes::FindAll<StateMachineBase>()) {
        if (const StateBase* state = machine->CurrentState()) probe.states.push_back(state->Name());
    }
}};

}  // namespace

void StateMachineBase::OnUpdate() {
    if (currentState) currentState->OnUpdate();
}

void StateMachineBase::OnLateUpdate() {
    if (currentState) currentState->OnLateUpdate();
}

void StateMachineBase::OnFixedUpdate() {
    if (currentState) currentState->OnFixedUpdate();
}

void StateMachineBase::Change(const std::type_info& type, Factory create) {
    // The old state exits while it is still current, and its routines stop before the new state's
    // Enter can start others.
    if (currentState) currentState->Exit();
    StopAllRoutines();

    StateBase& next = GetState(type, create);
    currentState = &next;
    next.Enter();
    if (Routine body = next.Enumerator()) Start(std::move(body));
}

StateBase& StateMachineBase::GetState(const std::type_info& type, Factory create) {
    for (const auto& stored : states) {
        StateBase& state = *stored;
        // An exact match: unlike in IsIn, a state derived from the wanted type doesn't count.
        if (typeid(state) == type) return state;
    }
    // The list holds pointers, so currentState stays valid when it grows.
    return *states.emplace_back(create(*this));
}

}  // namespace Brennik::States
