/*
 * Makes opponents out of the player's own profile by copying it and then shifting hit rate and
 * first shot towards a target score. The varying finder splits the player's score once, takes
 * plain copies from its base class and rescales each by its own difficulty factor. The hit
 * distribution's share stays fixed, so the other two parts carry the whole change.
 */
#include "online/matchmaking/opponents_finder.h"

#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {
namespace {

constexpr const char* BotCountry = "01";

/// NaN takes the lower end.
float ClampInto(float value, FloatRangeValue range) {
    return value > range.min ? std::min(value, range.max) : range.min;
}

}  // namespace

PlayerStatsCollection AgainstSelfOpponentsFinder::FindDiradCandidates(const PlayerStats& playerStats,
                                                                      const RankProgress&,
                                                                      int numberOfCandidates) const {
    PlayerStatsCollection collection;
    for (const std::string& name : GameLocalization::GetAgainstSelfBots(numberOfCandidates)) {
        // A deep copy, because the varying finder overwrites values in each candidate.
        PlayerStats& candidate = collection.AllPresets().emplace_back(PlayerStats::DeepCopy(playerStats));
        candidate.name = name;
        candidate.country = BotCountry;
    }
    return collection;
}

PlayerStatsCollection AgainstVaryingSelfOpponentsFinder::FindDiradCandidates(const PlayerStats& playerStats,
                                                                             const RankProgress& rankProgress,
                                                                             int numberOfCandidates) const {
    const StatsData statsData = ComputeStatsData(playerStats);
    const RankEntry& entry = rankingPreset->GetRankEntryByRank(rankProgress.rank);
    PlayerStatsCollection collection =
        AgainstSelfOpponentsFinder::FindDiradCandidates(playerStats, rankProgress, numberOfCandidates);
    for (int i = 0; i < numberOfCandidates; ++i) {
        // Counts on a preset for each index; the base class makes as many as the localization
        // returns names.
        GenerateCandidate(collection.GetPreset(i), statsData,
                          GetDifficultyFactorFromSpan(i, numberOfCandidates - 1, entry));
    }
    collection.SetDiradLimits(entry.diradLimits);
    return collection;
}

// Suppose a score of 1000 has 200 points from hit distribution, which leaves 800. If hit rate
// brings 480 of those and first shot 320, the factors are 0.6 and 0.4.
auto AgainstVaryingSelfOpponentsFinder::ComputeStatsData(const PlayerStats& playerStats) const -> StatsData {
    StatsData data;
    for (size_t i = 0; i < ScoredAreas.size(); ++i) {
        data.hitDistributionScore += scoreEvaluator.ComputeScore(ScoringPreset::HitDistributionParams[i],
                                                                 playerStats.hitDistribution.GetHits(ScoredAreas[i]));
    }
    data.filteredTotalScore = ClampInto(playerStats.score - data.hitDistributionScore, scoreEvaluator.GetScoreMinMax());
    // Leaves both factors at 0 instead of dividing by zero; GenerateCandidate then makes no
    // change.
    if (data.filteredTotalScore <= 0) return data;
    data.hitRateFactor =
        scoreEvaluator.ComputeScore(ScoringParam::HitRate, playerStats.hitRate) / data.filteredTotalScore;
    data.firstShotFactor =
        scoreEvaluator.ComputeScore(ScoringParam::FirstShot, playerStats.aimSpeed.firstShot) / data.filteredTotalScore;
    return data;
}

float AgainstVaryingSelfOpponentsFinder::GetDifficultyFactorFromSpan(int candidateIndex, int lastCandidateIndex,
                                                                     const RankEntry& rankEntry) {
    // A lone candidate gets the middle of the span. Five over a span of 0.9 to 1.1 get 0.9, 0.95,
    // 1, 1.05 and 1.1.
    const float t = lastCandidateIndex == 0 ? 0.5f : float(candidateIndex) / float(lastCandidateIndex);
    return Lerp(rankEntry.difficultySpan.min, rankEntry.difficultySpan.max, t);
}

void AgainstVaryingSelfOpponentsFinder::GenerateCandidate(PlayerStats& candidate, const StatsData& statsData,
                                                          float difficultyFactor) const {
    if (statsData.filteredTotalScore <= 0) return;  // nothing to scale: it keeps the player's own values
    // candidate.score is still the player's own here. For the split worked out at
    // ComputeStatsData, a factor of 1.1 gives 1100 - 200 = 900, shared out as 540 and 360.
    const float target =
        ClampInto(candidate.score * difficultyFactor - statsData.hitDistributionScore, scoreEvaluator.GetScoreMinMax());
    const float hitRateScore =
        ClampInto(target * statsData.hitRateFactor, scoreEvaluator.GetScoreMinMax(ScoringParam::HitRate));
    const float firstShotScore =
        ClampInto(target * statsData.firstShotFactor, scoreEvaluator.GetScoreMinMax(ScoringParam::FirstShot));
    candidate.hitRate = scoreEvaluator.ComputeValue(ScoringParam::HitRate, hitRateScore);
    candidate.aimSpeed.firstShot = scoreEvaluator.ComputeValue(ScoringParam::FirstShot, firstShotScore);
    // Summed from the clamped parts, since the target may not be reached: what one clamp cuts off
    // isn't given to the other part.
    candidate.score = hitRateScore + firstShotScore + statsData.hitDistributionScore;
}

}  // namespace Brennik::Tolvik
