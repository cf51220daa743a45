#pragma once

#include "bots/dirad/dirad_state_machine.h"

/// The states of a bot: it idles, reacts, and then aims and shoots in turn. `AimState` has a file of its own.
namespace Brennik::Tolvik::Dirad {

/// Waits until both duellists are ready.
class InitState : public DiradStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;
};

/// Sways a little until the fight starts.
class IdleState : public DiradStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
};

/// Draws hastily, or cleanly after its reaction time.
class ReactState : public DiradStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// Holds its aim for a moment, or until the weapon is charged, and fires.
class ShootState : public DiradStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// Is put off by a fall.
class InterruptionState : public DiradStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// Lies still until it is healed.
class DeathState : public DiradStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

}  // namespace Brennik::Tolvik::Dirad
