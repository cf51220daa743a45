#pragma once

#include "online/matchmaking/matchmaking_preset.h"

// What stands in for the presets in a scene that has none.
namespace Brennik::Tolvik {

/// It has no entries, so every score is 0 and every value is believed.
class ScoringPresetStub final : public ScoringPreset {};

/// Evenly spaced ranks, between which nobody ever moves.
class RankingPresetStub final : public RankingPreset {
public:
    RankingPresetStub();

    int GetRankDeltaFromRankPoints(float, Rank) const override { return 0; }

private:
    std::vector<DiradLimits> limits;
};

/// It has no requirements, so every tournament keeps its own bots.
class MatchmakingPresetStub final : public MatchmakingPreset {
public:
    MatchmakingPresetStub() {
        scoringPreset = &scoring;
        rankingPreset = &ranking;
    }

private:
    ScoringPresetStub scoring;
    RankingPresetStub ranking;
};

}  // namespace Brennik::Tolvik
