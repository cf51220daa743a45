/*
 * Merges two profiles into one, weighted by recording counts unless other weights are given. The
 * combiner keeps references to both sources and may return either of them, so they must outlive
 * it, and changes to the result may reach a source.
 */
#include "bots/skill/player_stats_combiner.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

PlayerStatsCombiner::PlayerStatsCombiner(PlayerStats& statsA, PlayerStats& statsB, Condition combineCondition)
    : PlayerStatsCombiner(statsA, statsB, statsA.recordingCount, statsB.recordingCount, std::move(combineCondition)) {}

PlayerStatsCombiner::PlayerStatsCombiner(PlayerStats& statsA, PlayerStats& statsB, int weightA, int weightB,
                                         Condition combineCondition)
    : statsA(statsA),
      statsB(statsB),
      combineCondition(std::move(combineCondition)),
      weightA(weightA),
      weightB(weightB) {}

PlayerStats& PlayerStatsCombiner::ComputeCombinedStats() {
    // An empty condition counts as fulfilled.
    if (combineCondition && !combineCondition()) return statsA;
    // If neither profile has recordings, the result is `statsB`.
    if (statsA.recordingCount <= 0) return statsB;
    if (statsB.recordingCount <= 0) return statsA;

    // The sum is formed in 64 bits because two large counts could overflow an int. Weights of 3
    // and 1 give a share of 0.75, so speeds of 2 and 4 average to 2.5.
    const float shareA = float(weightA) / float(int64_t{weightA} + weightB);
    const auto mean = [shareA](float a, float b) { return ComputeValue(a, shareA, b, 1 - shareA); };
    // Interruption values come from `statsA` alone, and fields not named here take their defaults.
    combined = {
        .reactionTime = mean(statsA.reactionTime, statsB.reactionTime),
        .hitRate = mean(statsA.hitRate, statsB.hitRate),
        .interruptionTime = statsA.interruptionTime,
        .interruptionFalloff = statsA.interruptionFalloff,
        .aimSpeed = {mean(statsA.aimSpeed.firstShot, statsB.aimSpeed.firstShot),
                     mean(statsA.aimSpeed.consecutiveShots, statsB.aimSpeed.consecutiveShots)},
        .recordingCount = TruncateToInt(double(statsA.recordingCount) + statsB.recordingCount),
    };

    const std::vector<BodyHits>& hitsA = statsA.hitDistribution.distributions;
    const std::vector<BodyHits>& hitsB = statsB.hitDistribution.distributions;
    // A new profile already has a zero entry for each area. Left in place, those would be found
    // before the merged ones.
    combined.hitDistribution.distributions.clear();
    // Entries are paired by position, not by area. On a mismatch the error is logged and the area
    // of `statsA` is kept.
    for (size_t i = 0; i < std::min(hitsA.size(), hitsB.size()); ++i) {
        if (hitsA[i].type != hitsB[i].type) {
            Log::Error("HitArea mismatch detected. Combined ({}, {})", hitsA[i].type, hitsB[i].type);
        }
        combined.hitDistribution.distributions.push_back({hitsA[i].type, mean(hitsA[i].value, hitsB[i].value)});
    }
    for (const PlayerStats* stats : {&statsA, &statsB, &combined}) stats->ValidateHitsAddUp();
    return combined;
}

float PlayerStatsCombiner::ComputeValue(float statA, float weightA, float statB, float weightB) {
    // `Unset` is a marker, not a quantity: averaging its -1 would drag the result down. With -1
    // and 0.4 the result is 0.4, whatever the weights.
    if (statA == PlayerStats::Unset) return statB;
    if (statB == PlayerStats::Unset) return statA;
    return statA * weightA + statB * weightB;
}

}  // namespace Brennik::Tolvik
