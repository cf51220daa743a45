/*
 * Weighs a skill profile into a single score. ScoringPreset holds a weight, a believable range and
 * a fallback for each value it lists, and ScoreEvaluator multiplies the values by their weights
 * and sums them. Weights and fallbacks are read through EntryOrBlank, so that callers needn't
 * check for an unlisted value.
 */
#include "online/matchmaking/scoring.h"

namespace Brennik::Tolvik {

REGISTER(ScoringPreset)

void ScoringPreset::OnValidate() {
    // ScoreEvaluator::ComputeValue divides by this weight, so it can't be 0 for these parameters.
    for (const ScoringParam param : GeneralParams) {
        if (GetScoreMultiplier(param) <= 0) throw ContentError(fmt::format("{} needs a positive baseScore", param));
    }
    float shares = 0;
    // Together the fallbacks form a whole hit distribution, such as 0.2, 0.5, 0.1, 0.1 and 0.1.
    for (const ScoringParam param : HitDistributionParams) {
        if (!GetScoreEntry(param)) throw ContentError(fmt::format("{} needs an entry", param));
        shares += GetFallbackValue(param);
    }
    if (!Approximately(shares, 1)) throw ContentError("the fallback shares must add up to 1");
    const auto isBackwards = [](const ScoreEntry& entry) { return entry.valueRange.min > entry.valueRange.max; };
    if (scoreRange.min > scoreRange.max || std::ranges::any_of(scoreEntries, isBackwards)) {
        throw ContentError("a range runs backwards");
    }
}

const ScoreEntry* ScoringPreset::GetScoreEntry(ScoringParam param) const {
    // The first entry wins if a parameter is listed twice. The pointer goes into `scoreEntries`
    // and holds only while that vector is unchanged.
    const auto found = std::ranges::find(scoreEntries, param, &ScoreEntry::param);
    return found == scoreEntries.end() ? nullptr : &*found;
}

ScoreEntry ScoringPreset::EntryOrBlank(ScoringParam param) const {
    const ScoreEntry* entry = GetScoreEntry(param);
    return entry ? *entry : ScoreEntry{.param = param, .valueRange = {}};
}

FloatRangeValue ScoringPreset::GetScoreMinMax(ScoringParam param) const {
    const ScoreEntry entry = EntryOrBlank(param);
    return {entry.baseScore * entry.valueRange.min, entry.baseScore * entry.valueRange.max};
}

float ScoringPreset::GetClampedValue(ScoringParam param, float value) const {
    const FloatRangeValue range = EntryOrBlank(param).valueRange;
    return std::clamp(value, range.min, range.max);
}

bool ScoringPreset::IsValueInRange(ScoringParam param, float value) const {
    const ScoreEntry* entry = GetScoreEntry(param);
    return !entry || entry->valueRange.IsValueInRange(value);
}

void ScoreEvaluator::ComputeScore(PlayerStats& playerStats) const {
    float score = 0;
    // A negative value adds nothing instead of taking points off: at a baseScore of 200, -1 adds 0
    // and 0.5 adds 100.
    const auto add = [&](ScoringParam param, float value) { score += ComputeScore(param, std::max(value, 0.0f)); };
    add(ScoringParam::HitRate, playerStats.hitRate);
    add(ScoringParam::FirstShot, playerStats.aimSpeed.firstShot);
    for (size_t i = 0; i < ScoredAreas.size(); ++i) {
        add(ScoringPreset::HitDistributionParams[i], playerStats.hitDistribution.GetHits(ScoredAreas[i]));
    }
    playerStats.score = score;
}

float ScoreEvaluator::NormalizeScore(float score) const {
    const float highest = GetScoreMinMax().max;
    // Nothing is clamped, so a score above the highest gives more than 1.
    return highest > 0 ? score / highest : 0;
}

}  // namespace Brennik::Tolvik
