/*
 * Checks and repairs player records, and converts between the local profile and the database's
 * record. The service repairs its own record after converting it for posting, and fetched records
 * before storing them; those are converted back only when picked as opponents. The check, the
 * fallback and the repair walk the same fields, so a new constrained field belongs in all three.
 */
#include "online/matchmaking/player_constraint.h"

#include "platform/names/naming_utils.h"
#include "progression/records/player_records.h"

namespace Brennik::Tolvik {
namespace {

void FixTexts(Player& player) {
    player.name = NamingUtils::FixInvalidName(player.name, "???");
    player.country = CountryUtils::FixInvalidCountry(player.country);
}

}  // namespace

// One constraint serves both score and rating: from the preset's lowest score, cut to a whole
// number, up to HighestScore.
PlayerConstraint::PlayerConstraint(Ref<const ScoringPreset> scoringPreset, Ref<const RankingPreset> rankingPreset)
    : statsConstraint(scoringPreset),
      rankConstraint(rankingPreset->GetRankRange()),
      scoreConstraint(IntRangeValue{TruncateToInt(scoringPreset->GetScoreMinMax().min), HighestScore}) {}

bool PlayerConstraint::IsWithinConstraint(const Player& player) const {
    return NamingUtils::IsValidName(player.name) && CountryUtils::IsValidCountry(player.country) &&
           rankConstraint.IsWithinConstraint(player.rank) && scoreConstraint.IsWithinConstraint(player.score) &&
           scoreConstraint.IsWithinConstraint(player.rating) &&
           matchConstraint.IsWithinConstraint(player.matchesRecorded) &&
           statsConstraint.IsWithinConstraint(player.stats);
}

void PlayerConstraint::ApplyFallbackData(Player& player) const {
    FixTexts(player);
    rankConstraint.ApplyFallbackData(player.rank);
    scoreConstraint.ApplyFallbackData(player.score);
    scoreConstraint.ApplyFallbackData(player.rating);
    matchConstraint.ApplyFallbackData(player.matchesRecorded);
    statsConstraint.ApplyFallbackData(player.stats);
}

void PlayerConstraint::EnsureDataValidity(Player& player) const {
    FixTexts(player);
    rankConstraint.EnsureDataValidity(player.rank);
    scoreConstraint.EnsureDataValidity(player.score);
    scoreConstraint.EnsureDataValidity(player.rating);
    matchConstraint.EnsureDataValidity(player.matchesRecorded);
    statsConstraint.EnsureDataValidity(player.stats);
}

Player DbRecordsConvert::Convert(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                 const ProfileProgressData& profile) {
    // Drops the fraction, so 1234.9 becomes 1234, and score and rating both take this value.
    const int score = TruncateToInt(playerStats.score);
    Player player{.name = profile.Name(),
                  .country = profile.Country(),
                  .rank = int(rankProgress.rank),
                  .score = score,
                  .rating = score,
                  .matchesRecorded = playerStats.recordingCount,
                  .stats = {playerStats.hitRate, playerStats.aimSpeed.firstShot}};
    // The list carries no area names. The other overload reads it back by index, so both depend on
    // the same order of ScoredAreas.
    for (const HitArea area : ScoredAreas)
        player.stats.hitDistribution.push_back(playerStats.hitDistribution.GetHits(area));
    return player;
}

// The rating isn't carried over, and the rank is cast as it stands, so it has to be in range
// already.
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
        // `at` throws when the record has fewer entries than there are scored areas.
        stats.hitDistribution.SetHits(ScoredAreas[i], player.stats.hitDistribution.at(i));
    }
    return stats;
}

}  // namespace Brennik::Tolvik
