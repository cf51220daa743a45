/*
 * Settles who won a round, which kill was the fastest and how many stars a finished tournament
 * brings.
 */
#include "modes/duel/tournament.h"

#include "characters/character.h"
#include "progression/records/level_progress.h"

namespace Brennik::Tolvik {

void DuelSession::SetFastestKillTime(float seconds) {
    // The first time is taken as it is: after 2.5, a 3.1 is ignored and a 1.8 replaces it.
    if (fastestKillTime == 0 || seconds < fastestKillTime) fastestKillTime = seconds;
}

DuelOutcome::DuelOutcome(Ref<Character> player1, Ref<Character> player2) : winner(player1), loser(player2) {
    if (player1->GetInfo().Body.Health() < player2->GetInfo().Body.Health()) std::swap(winner, loser);
}

DuelResultData::DuelResultData(const LevelProgressData* currentLevel, const TournamentInfo& tournament,
                               const DuelSession& session)
    : IsTournamentWinner(tournament.RoundsRemaining() == 0 && session.wins == tournament.Rounds()) {
    const GameModesData::Mode mode = currentLevel ? currentLevel->GameModes().Selected() : nullptr;
    if (!mode) return;
    const int missing = std::max(0, mode->StarsRemaining());
    StarsTotal = mode->StarsTotal();
    StarsCollectedPreviously = mode->StarsCollected();
    // With 4 of 5 stars collected, 1 is missing: 3 wins bring 1 star, and it is the last.
    StarsCollectedThisSession = std::min(session.wins, missing);
    IsCollectingLastStar = missing > 0 && StarsCollectedThisSession == missing;
}

}  // namespace Brennik::Tolvik
