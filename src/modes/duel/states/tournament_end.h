#pragma once

#include "common/game_result_data.h"
#include "common/rank.h"
#include "modes/duel/duel_state_machine.h"
#include "modes/duel/tournament.h"

namespace Brennik::Tolvik {

/// Tells matchmaking how the player fought, and shows a new rank.
class DuelSavePlayerStatsState : public DuelStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;

private:
    Routine RankUpSequence(Rank rank, bool hasChanged);
};

/// Pays what the tournament has earned, shows its result and waits for the player to go on.
class DuelOverState : public DuelStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    Routine TournamentWinSequence();
    Routine WaitForPlayerAction();
    /// Hands coins over now, so that the host doesn't.
    int Pay(int coins);

    DuelResultData duelResultData;
    GameResultData gameResultData;
    bool isFirstTimeWinner = false;  // with this character
    bool isWaitingForFirstUnlock = false;
};

/// Lets go of the scene and hands back to the host.
class DuelTearDownState : public DuelStateMachine::State {
public:
    void Enter() override;
};

}  // namespace Brennik::Tolvik
