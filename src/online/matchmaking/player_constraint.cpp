#include "online/matchmaking/player_constraint.h"

#include "platform/names/naming_utils.h"
#include "progression/records/player_records.h"

namespace Brennik::Tolvik {
namespace {

void FallBackToMinimum(int& value, IntRangeValue range) {
    if (!range.IsValueInRange(value)) value = range.min;
}

}  // namespace

bool PlayerConstraint::IsWithinConstraint(const Player& player) const {
    Player repaired = player;
    EnsureDataValidity(repaired);
    return NamingUtils::IsValidName(player.name) && ToNode(repaired) == ToNode(player);
}

void PlayerConstraint::EnsureDataValidity(Player& player) const {
    const IntRangeValue scores{TruncateToInt(scoringPreset->GetScoreMinMax().min), HighestScore};
    player.name = NamingUtils::FixInvalidName(player.name, "???");
    player.country = CountryUtils::FixInvalidCountry(player.country);
    FallBackToMinimum(player.rank, rankingPreset->GetRankRange());
    FallBackToMinimum(player.score, scores);
    FallBackToMinimum(player.rating, scores);
    FallBackToMinimum(player.matchesRecorded, {1, std::numeric_limits<int>::max()});
    EnsureDataValidity(player.stats);
}

void PlayerConstraint::EnsureDataValidity(Stats& stats) const {
    const auto ensure = [&](ScoringParam param, float& value) {
        if (!scoringPreset->IsValueInRange(param, value)) value = scoringPreset->GetFallbackValue(param);
    };
    ensure(ScoringParam::HitRate, stats.hitRate);
    ensure(ScoringParam::FirstShot, stats.aimSpeed);
    if (IsValidDistribution(stats.hitDistribution)) return;
    stats.hitDistribution.clear();
    for (const ScoringParam param : ScoringPreset::HitDistributionParams) {
        stats.hitDistribution.push_back(scoringPreset->GetFallbackValue(param));
    }
}

bool PlayerConstraint::IsValidDistribution(const std::vector<float>& shares) const {
    if (shares.size() != ScoringPreset::HitDistributionParams.size()) return false;
    float sum = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (!scoringPreset->IsValueInRange(ScoringPreset::HitDistributionParams[i], shares[i])) return false;
        sum += shares[i];
    }
    return Approximately(sum, 1);
}

Player DbRecordsConvert::Convert(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                 const ProfileProgressData& profile) {
    const int score = TruncateToInt(playerStats.score);
    Player player{.name = profile.Name(),
                  .country = profile.Country(),
                  .rank = int(rankProgress.rank),
                  .score = score,
                  .rating = score,
                  .matchesRecorded = playerStats.recordingCount,
                  .stats = {playerStats.hitRate, playerStats.aimSpeed.firstShot}};
    for (const HitArea area : ScoredAreas)
        player.stats.hitDistribution.push_back(playerStats.hitDistribution.GetHits(area));
    return player;
}

PlayerStats DbRecordsConvert::Convert(const std::string& identifier, const Player& player) {
    PlayerStats stats{.name = player.name,
                      .hitRate = player.stats.hitRate,
                      .aimSpeed = {player.stats.aimSpeed},
                      .score = float(player.score),
                      .recordingCount = player.matchesRecorded,
                      .identifier = identifier,
                      .rank = Rank(player.rank),
                      .country = player.country};
    for (size_t i = 0; i < ScoredAreas.size(); ++i) {
        stats.hitDistribution.SetHits(ScoredAreas[i], player.stats.hitDistribution.at(i));
    }
    return stats;
}

}  // namespace Brennik::Tolvik
