#pragma once

#include "online/backend/records.h"
#include "online/matchmaking/scoring.h"

namespace Brennik::Tolvik {

/// Checks a value from outside, and replaces one that can't be believed: by a fallback, not by the nearest sound one.
template <class T>
class IDataConstraint {
public:
    virtual ~IDataConstraint() = default;

    virtual bool IsWithinConstraint(const T& data) const = 0;
    virtual void ApplyFallbackData(T& data) const = 0;
    /// Repairs only what fails.
    virtual void EnsureDataValidity(T& data) const {
        if (!IsWithinConstraint(data)) ApplyFallbackData(data);
    }
};

/// A number between two ends. NaN is between none.
template <class T>
class RangeConstraint final : public IDataConstraint<T> {
public:
    RangeConstraint(RangeValue<T> range, T fallback) : range(range), fallback(fallback) {}
    /// Falls back to the lower end.
    explicit RangeConstraint(RangeValue<T> range) : RangeConstraint(range, range.min) {}

    bool IsWithinConstraint(const T& data) const override { return range.IsValueInRange(data); }
    void ApplyFallbackData(T& data) const override { data = fallback; }

private:
    RangeValue<T> range;
    T fallback;
};

using IntRangeConstraint = RangeConstraint<int>;
using FloatRangeConstraint = RangeConstraint<float>;

/// One value of a profile, by its score entry. Without an entry it may be anything.
class ParamValueConstraint final : public IDataConstraint<float> {
public:
    ParamValueConstraint(Ref<const ScoringPreset> scoringPreset, ScoringParam param)
        : scoringPreset(scoringPreset), param(param) {}

    bool IsWithinConstraint(const float& data) const override { return scoringPreset->IsValueInRange(param, data); }
    void ApplyFallbackData(float& data) const override { data = scoringPreset->GetFallbackValue(param); }

private:
    Ref<const ScoringPreset> scoringPreset;
    ScoringParam param;
};

/// A share for each scored area, which add up to 1. They stand or fall together.
class HitDistributionConstraint final : public IDataConstraint<std::vector<float>> {
public:
    explicit HitDistributionConstraint(Ref<const ScoringPreset> scoringPreset) : scoringPreset(scoringPreset) {}

    bool IsWithinConstraint(const std::vector<float>& shares) const override;
    void ApplyFallbackData(std::vector<float>& shares) const override;

private:
    Ref<const ScoringPreset> scoringPreset;
};

/// How a player shoots. Each of its three parts is repaired by itself.
class StatsConstraint final : public IDataConstraint<Stats> {
public:
    explicit StatsConstraint(Ref<const ScoringPreset> scoringPreset);

    bool IsWithinConstraint(const Stats& stats) const override;
    void ApplyFallbackData(Stats& stats) const override;
    void EnsureDataValidity(Stats& stats) const override;

private:
    HitDistributionConstraint hitDistributionConstraint;
    ParamValueConstraint hitRateConstraint;
    ParamValueConstraint aimSpeedConstraint;
};

}  // namespace Brennik::Tolvik
