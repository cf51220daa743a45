#pragma once

#include <functional>

#include "bots/skill/player_stats.h"

namespace Brennik::Tolvik {

/// Merges two profiles into their weighted mean.
class PlayerStatsCombiner {
public:
    using Condition = std::function<bool()>;

    /// Weighs them by their recording counts.
    PlayerStatsCombiner(PlayerStats& statsA, PlayerStats& statsB, Condition combineCondition = {});
    PlayerStatsCombiner(PlayerStats& statsA, PlayerStats& statsB, int weightA, int weightB,
                        Condition combineCondition = {});

    /// `statsA` itself when the condition fails, one of the two itself when the other has no recordings, and else a
    /// new profile that lives as long as the combiner.
    PlayerStats& ComputeCombinedStats();
    /// An unset value gives way to the other.
    static float ComputeValue(float statA, float weightA, float statB, float weightB);

private:
    PlayerStats& statsA;
    PlayerStats& statsB;
    Condition combineCondition;
    int weightA;
    int weightB;
    PlayerStats combined;
};

}  // namespace Brennik::Tolvik
