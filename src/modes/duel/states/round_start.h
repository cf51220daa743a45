#pragma once

#include "modes/duel/duel_state_machine.h"

namespace Brennik::Tolvik {

/// Behind the cover, arms the player, builds the next opponent and puts both into the arena.
class DuelResetState : public DuelStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;

private:
    // These two give false when there is nobody to spawn.
    bool SetUpPlayer();
    bool SetUpOpponent();
    Routine RemoveOpponent();
    Routine ResetArena();
    bool IsMonkeyModeEnabled();
    void ResetDuellists();
    void ResetCamera();
};

/// Gives the bot its skill, and presents it and the ladder.
class DuelPrepareOpponentState : public DuelStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
};

/// Shows the arena, moves in on the duellists and lets the player taunt.
class DuelIntroState : public DuelStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
};

/// The stand-off: nothing happens until the player draws.
class DuelPreDuellingState : public DuelStateMachine::UpdateState {
public:
    void Enter() override;
    void OnUpdate() override;
    void Exit() override;

private:
    bool IsFirstDuel() const;
    void ShowWeaponHint(WeaponName weaponName);
};

}  // namespace Brennik::Tolvik
