#pragma once

#include "online/matchmaking/constraints.h"
#include "online/matchmaking/matchmaking_preset.h"

namespace Brennik::Tolvik {

class ProfileProgressData;

/// Repairs a player record, whoever wrote it, until it makes a playable opponent.
class PlayerConstraint final : public IDataConstraint<Player> {
public:
    PlayerConstraint(Ref<const ScoringPreset> scoringPreset, Ref<const RankingPreset> rankingPreset);

    bool IsWithinConstraint(const Player& player) const override;
    /// The name and the country are only repaired.
    void ApplyFallbackData(Player& player) const override;
    void EnsureDataValidity(Player& player) const override;

private:
    StatsConstraint statsConstraint;
    IntRangeConstraint rankConstraint;
    IntRangeConstraint scoreConstraint;  // for the rating too
    IntRangeConstraint matchConstraint{{1, std::numeric_limits<int>::max()}, 1};
};

/// Between skill profiles and the records of the database.
namespace DbRecordsConvert {
Player Convert(const PlayerStats& playerStats, const RankProgress& rankProgress, const ProfileProgressData& profile);
/// The record must have been repaired.
PlayerStats Convert(const std::string& identifier, const Player& player);
}  // namespace DbRecordsConvert

}  // namespace Brennik::Tolvik
