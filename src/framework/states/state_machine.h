#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace Brennik::States {

/// What a machine knows of any state. A state is made once and keeps its fields from one visit to the next.
class StateBase : public Tracked {
public:
    virtual void Enter() {}
    virtual void Exit() {}

    /// Its class's name.
    std::string Name() const { return TypeName(typeid(*this)); }

protected:
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual Routine Enumerator() { return {}; }

private:
    friend class StateMachineBase;
};

/// The part of a state machine that doesn't depend on its blackboard.
class StateMachineBase : public Component {
public:
    /// Null before the first change.
    StateBase* CurrentState() const { return currentState; }
    template <class S>
    bool IsIn() const {
        return dynamic_cast<const S*>(currentState) != nullptr;
    }

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

protected:
    using Factory = std::unique_ptr<StateBase> (*)(StateMachineBase& machine);

    void Change(const std::type_info& type, Factory create);

private:
    StateBase& GetState(const std::type_info& type, Factory create);

    std::vector<std::unique_ptr<StateBase>> states;
    StateBase* currentState = nullptr;
};

/// A component that is in one state at a time. Its states share a blackboard of type T.
template <class T>
class AbstractStateMachine : public StateMachineBase {
public:
    /// A state that is entered and left, and nothing more.
    class State : public StateBase {
    public:
        T& Blackboard() const { return machine->Blackboard(); }
        AbstractStateMachine& StateMachine() const { return *machine; }

    protected:
        template <class S>
        void ChangeState() const {
            machine->template ChangeState<S>();
        }

    private:
        friend class AbstractStateMachine;

        AbstractStateMachine* machine = nullptr;
    };

    /// A state that also gets the machine's per-frame hooks.
    class UpdateState : public State {
    public:
        void OnUpdate() override {}
        void OnLateUpdate() override {}
        void OnFixedUpdate() override {}
    };

    /// A state whose body is a routine, started after `Enter` and stopped when the state is left.
    class EnumeratorState : public State {
    public:
        Routine Enumerator() override = 0;
    };

    /// Leaves the current state, stops all of the machine's routines and enters S, all before it returns. A routine
    /// that calls this runs on to its next wait and is never resumed.
    template <class S>
    void ChangeState() {
        Change(typeid(S), [](StateMachineBase& machine) -> std::unique_ptr<StateBase> {
            std::unique_ptr<State> state(new S());
            state->machine = &static_cast<AbstractStateMachine&>(machine);
            return state;
        });
    }

    bool HasBlackboard() const { return blackboard != nullptr; }
    /// Throws before `CreateBlackboard`.
    T& Blackboard() const {
        if (!blackboard) ThrowDeadRef(typeid(T*), false);
        return *blackboard;
    }

protected:
    /// Call it once, before the first change.
    template <class... Args>
    T& CreateBlackboard(Args&&... args) {
        blackboard = std::make_shared<T>(std::forward<Args>(args)...);
        return *blackboard;
    }

private:
    std::shared_ptr<T> blackboard;  // shared only so that a machine's header needn't include T
};

}  // namespace Brennik::States
