/*
 * Judges and repairs the shooting figures of a player against a scoring preset. StatsConstraint
 * hands each of its three parts to a constraint of its own, and the shares are checked both one by
 * one and as a sum.
 */
#include "online/matchmaking/constraints.h"

namespace Brennik::Tolvik {

bool HitDistributionConstraint::IsWithinConstraint(const std::vector<float>& shares) const {
    // Must come first, since the loop pairs each share with the parameter at the same index.
    if (shares.size() != ScoringPreset::HitDistributionParams.size()) return false;
    float sum = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (!scoringPreset->IsValueInRange(ScoringPreset::HitDistributionParams[i], shares[i])) return false;
        sum += shares[i];
    }
    // Compared loosely, because adding floats such as 0.5, 0.2 and three times 0.1 may not give
    // exactly 1.
    return Approximately(sum, 1);
}

void HitDistributionConstraint::ApplyFallbackData(std::vector<float>& shares) const {
    // The rejected list may have any length, so it is rebuilt from nothing.
    shares.clear();
    for (const ScoringParam param : ScoringPreset::HitDistributionParams) {
        shares.push_back(scoringPreset->GetFallbackValue(param));
    }
}

StatsConstraint::StatsConstraint(Ref<const ScoringPreset> scoringPreset)
    : hitDistributionConstraint(scoringPreset),
      hitRateConstraint(scoringPreset, ScoringParam::HitRate),
      aimSpeedConstraint(scoringPreset, ScoringParam::FirstShot) {}

bool StatsConstraint::IsWithinConstraint(const Stats& stats) const {
    return hitDistributionConstraint.IsWithinConstraint(stats.hitDistribution) &&
           hitRateConstraint.IsWithinConstraint(stats.hitRate) && aimSpeedConstraint.IsWithinConstraint(stats.aimSpeed);
}

void StatsConstraint::ApplyFallbackData(Stats& stats) const {
    hitDistributionConstraint.ApplyFallbackData(stats.hitDistribution);
    hitRateConstraint.ApplyFallbackData(stats.hitRate);
    aimSpeedConstraint.ApplyFallbackData(stats.aimSpeed);
}

// Overrides the base version, which would replace all three parts when one fails. A bad hit rate
// leaves sound shares and aim speed as they were.
void StatsConstraint::EnsureDataValidity(Stats& stats) const {
    hitDistributionConstraint.EnsureDataValidity(stats.hitDistribution);
    hitRateConstraint.EnsureDataValidity(stats.hitRate);
    aimSpeedConstraint.EnsureDataValidity(stats.aimSpeed);
}

}  // namespace Brennik::Tolvik
