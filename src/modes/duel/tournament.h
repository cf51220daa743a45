#pragma once

#include <functional>
#include <string>

#include "bots/skill/player_stats_collection.h"

namespace Brennik::Tolvik {

class Character;
class LevelProgressData;

/// The knock-out ladder: one opponent a round, and where the live count of wins puts the player on it.
class TournamentInfo {
public:
    TournamentInfo() = default;
    TournamentInfo(PlayerStatsCollection presets, std::function<int()> wins)
        : Presets(std::move(presets)), getWins(std::move(wins)) {}

    /// Of the round being played, from 0.
    int Index() const { return getWins(); }
    int Rounds() const { return Presets.PresetCount(); }
    int RoundsRemaining() const { return Rounds() - Index(); }
    int PlayersRemaining() const { return 1 << RoundsRemaining(); }
    /// The opponents met so far, the current one included.
    int MatchesStarted() const { return std::min(Rounds(), Index() + 1); }
    const PlayerStats& OpponentStats() const { return Presets.GetPreset(Index()); }

    PlayerStatsCollection Presets;

private:
    std::function<int()> getWins;
};

/// The record of one round.
struct DuelSubSession {
    std::string winner;  // "Player" or "Opponent"; empty while it is fought
    float killTime = 0;
    PlayerStats opponentStats;
};

/// The counters of one run.
struct DuelSession {
    bool IsUndefeated() const { return duels == wins; }
    /// Keeps the shortest.
    void SetFastestKillTime(float seconds);

    int duels = 0;
    int wins = 0;
    float fastestKillTime = 0;  // 0 until a round is won
    DuelSubSession previous;
};

/// Who won a round: the one with more health, and the first of the two in a tie.
class DuelOutcome {
public:
    DuelOutcome() = default;
    DuelOutcome(Ref<Character> player1, Ref<Character> player2);

    Ref<Character> Winner() const { return winner; }
    Ref<Character> Loser() const { return loser; }
    bool IsWinner(Ref<Character> character) const { return character == winner; }

private:
    Ref<Character> winner;
    Ref<Character> loser;
};

/// What a finished tournament is worth: a star for each won round, as far as its game mode still has any.
struct DuelResultData {
    DuelResultData() = default;
    /// Without a level, or a selected game mode, there are no stars.
    DuelResultData(const LevelProgressData* currentLevel, const TournamentInfo& tournament, const DuelSession& session);

    int StarsTotal = 0;
    int StarsCollectedPreviously = 0;
    int StarsCollectedThisSession = 0;
    bool IsCollectingLastStar = false;
    bool IsTournamentWinner = false;
};

}  // namespace Brennik::Tolvik
