#pragma once

#include "modes/tutorial/tutorial_state_machine.h"

namespace Brennik::Tolvik {

/// Builds a bot for the player to face. No lesson leads here.
class TutorialPrepareDuelState : public TutorialStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// A duel that the player can't lose.
class TutorialFirstDuelState : public TutorialStateMachine::UpdateState {
public:
    void Enter() override;
    void OnUpdate() override;
    void Exit() override;
};

}  // namespace Brennik::Tolvik
