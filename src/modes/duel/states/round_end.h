#pragma once

#include "modes/duel/duel_state_machine.h"

namespace Brennik::Tolvik {

/// After the knock-out: a look at the loser, the winner's dance, and the player's healing for the next round.
class DuelDeathState : public DuelStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    Routine DeathCameraSequence();
    Routine CelebrationSequence();
    Routine HealingSequence();
    Routine BuyMedkitSequence();
    Routine UseMedkitSequence();
    bool IsInArena(Ref<Object> body) const;
    bool HasEarnedStar() const;
};

/// Clears the weapons away, counts the duel and sends the tournament on.
class DuelCleanUpState : public DuelStateMachine::State {
public:
    void Enter() override;

private:
    void CountDuel();
};

}  // namespace Brennik::Tolvik
