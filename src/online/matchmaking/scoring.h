#pragma once

#include "bots/skill/player_stats.h"
#include "engine/scene/asset.h"
#include "framework/values/ranges.h"

namespace Brennik::Tolvik {

ENUMERATION(ScoringParam, SuccessfulDrawRate, ReactionTime, HitRate, FirstShot, ConsecutiveShots, Head, Chest, Leg, Arm,
            DeadMeat, InterruptionTime, InterruptionFalloff)

inline constexpr int HighestScore = 32767;

/// What one value of a profile is worth, and which values are believable.
struct ScoreEntry {
    ScoringParam param = ScoringParam::SuccessfulDrawRate;
    float baseScore = 0;  // points for each unit of the value
    FloatRangeValue valueRange{0, HighestScore};
    float valueFallback = 0;

    REFLECT_RECORD(param, baseScore, valueRange, valueFallback)
};

/// The weights that reduce a profile to one number. A value without an entry is worth nothing, and may be anything.
class ScoringPreset : public Asset {
public:
    static constexpr std::array GeneralParams{ScoringParam::HitRate, ScoringParam::FirstShot};
    /// In the order of `ScoredAreas`.
    static constexpr std::array HitDistributionParams{ScoringParam::Head, ScoringParam::Chest, ScoringParam::Leg,
                                                      ScoringParam::Arm, ScoringParam::DeadMeat};

    void OnValidate() override;

    /// Null when there is none.
    const ScoreEntry* GetScoreEntry(ScoringParam param) const;
    float GetScoreMultiplier(ScoringParam param) const { return EntryOrBlank(param).baseScore; }
    /// The points that this value can bring.
    FloatRangeValue GetScoreMinMax(ScoringParam param) const;
    FloatRangeValue GetScoreMinMax() const { return scoreRange; }
    float GetClampedValue(ScoringParam param, float value) const;
    bool IsValueInRange(ScoringParam param, float value) const;
    float GetFallbackValue(ScoringParam param) const { return EntryOrBlank(param).valueFallback; }

private:
    ScoreEntry EntryOrBlank(ScoringParam param) const;

    FloatRangeValue scoreRange{0, HighestScore};
    std::vector<ScoreEntry> scoreEntries;

    REFLECT(ScoringPreset, Asset, scoreRange, scoreEntries)
};

/// Turns the values of a profile into points, and back.
class ScoreEvaluator {
public:
    explicit ScoreEvaluator(Ref<const ScoringPreset> scoringPreset) : scoringPreset(scoringPreset) {}

    /// Writes the profile's score. A value that isn't measured yet counts as 0.
    void ComputeScore(PlayerStats& playerStats) const;
    float ComputeScore(ScoringParam param, float value) const {
        return scoringPreset->GetScoreMultiplier(param) * value;
    }
    float ComputeValue(ScoringParam param, float score) const {
        return score / scoringPreset->GetScoreMultiplier(param);
    }
    float NormalizeScore(float score) const;
    FloatRangeValue GetScoreMinMax() const { return scoringPreset->GetScoreMinMax(); }
    FloatRangeValue GetScoreMinMax(ScoringParam param) const { return scoringPreset->GetScoreMinMax(param); }

private:
    Ref<const ScoringPreset> scoringPreset;
};

}  // namespace Brennik::Tolvik
