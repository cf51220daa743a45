#pragma once

#include "online/backend/records.h"
#include "online/matchmaking/matchmaking_preset.h"

namespace Brennik::Tolvik {

class ProfileProgressData;

/// Repairs a player record, whoever wrote it, until it makes a playable opponent. A value out of range takes its
/// fallback, not the nearest end.
class PlayerConstraint {
public:
    PlayerConstraint(Ref<const ScoringPreset> scoringPreset, Ref<const RankingPreset> rankingPreset)
        : scoringPreset(scoringPreset), rankingPreset(rankingPreset) {}

    bool IsWithinConstraint(const Player& player) const;
    void EnsureDataValidity(Player& player) const;

private:
    void EnsureDataValidity(Stats& stats) const;
    bool IsValidDistribution(const std::vector<float>& shares) const;

    Ref<const ScoringPreset> scoringPreset;
    Ref<const RankingPreset> rankingPreset;
};

/// Between skill profiles and the records of the database.
namespace DbRecordsConvert {
Player Convert(const PlayerStats& playerStats, const RankProgress& rankProgress, const ProfileProgressData& profile);
/// The record must have been repaired.
PlayerStats Convert(const std::string& identifier, const Player& player);
}  // namespace DbRecordsConvert

}  // namespace Brennik::Tolvik
