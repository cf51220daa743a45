#pragma once

#include "online/matchmaking/matchmaking_preset.h"

namespace Brennik::Tolvik {

/// Makes opponents from the player's own profile.
class IOpponentsFinder {
public:
    virtual ~IOpponentsFinder() = default;
    virtual PlayerStatsCollection FindDiradCandidates(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                                      int numberOfCandidates) const = 0;
};

/// Plain copies of the player, under bots' names.
class AgainstSelfOpponentsFinder : public IOpponentsFinder {
public:
    PlayerStatsCollection FindDiradCandidates(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                              int numberOfCandidates) const override;
};

/// Copies whose hit rate and aim speed rise over the rank's difficulty span, from the first round to the last.
class AgainstVaryingSelfOpponentsFinder final : public AgainstSelfOpponentsFinder {
public:
    AgainstVaryingSelfOpponentsFinder(ScoreEvaluator scoreEvaluator, Ref<const RankingPreset> rankingPreset)
        : scoreEvaluator(scoreEvaluator), rankingPreset(rankingPreset) {}

    PlayerStatsCollection FindDiradCandidates(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                              int numberOfCandidates) const override;

private:
    /// How a score is made up.
    struct StatsData {
        float hitDistributionScore = 0;
        float filteredTotalScore = 0;  // the rest, which the two factors share
        float hitRateFactor = 0;
        float firstShotFactor = 0;
    };

    StatsData ComputeStatsData(const PlayerStats& playerStats) const;
    static float GetDifficultyFactorFromSpan(int candidateIndex, int lastCandidateIndex, const RankEntry& rankEntry);
    void GenerateCandidate(PlayerStats& candidate, const StatsData& statsData, float difficultyFactor) const;

    ScoreEvaluator scoreEvaluator;
    Ref<const RankingPreset> rankingPreset;
};

}  // namespace Brennik::Tolvik
