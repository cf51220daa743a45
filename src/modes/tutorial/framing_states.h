#pragma once

#include "modes/tutorial/tutorial_state_machine.h"

namespace Brennik::Tolvik {

/// Where the machine begins.
class TutorialBootState : public TutorialStateMachine::State {
public:
    void Enter() override;
};

/// Builds the player's character, unseen and unable to act.
class TutorialSetupState : public TutorialStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;
};

/// Hands control back to the host.
class TutorialTeardownState : public TutorialStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

}  // namespace Brennik::Tolvik
