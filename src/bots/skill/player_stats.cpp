/*
 * Implements the profile by which duellists are described: its hit shares, copies, checks and text
 * forms. The shares are a list of areas with values, searched by area, so an area without an entry
 * reads as 0 and can't be set. `CopyFrom` overwrites selected fields of an existing profile, while
 * `DeepCopy` starts from the whole source.
 */
#include "bots/skill/player_stats.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Brennik::Tolvik {

HitDistribution::HitDistribution() {
    // `SetHits` changes existing entries but adds none, so each area needs one from the start.
    for (const HitArea area : ValuesOf<HitArea>()) distributions.push_back({area});
}

HitDistribution HitDistribution::Padded() const {
    HitDistribution copy = *this;
    // New entries are `Unspecified` with 0, and a longer list is cut off at the end.
    copy.distributions.resize(HitAreaCount);
    return copy;
}

float HitDistribution::GetHits(HitArea area) const {
    // The first match wins, which matters in a padded list, where `Unspecified` may occur several
    // times.
    const auto found = std::ranges::find(distributions, area, &BodyHits::type);
    return found == distributions.end() ? 0 : found->value;
}

void HitDistribution::SetHits(HitArea area, float value) {
    const auto found = std::ranges::find(distributions, area, &BodyHits::type);
    if (found == distributions.end()) return Log::Warning("Type {} not found", area);
    found->value = value;
}

HitArea HitDistribution::GetWeightedRandomBodyPartType() const {
    const float draw = Random::Value();
    float sum = 0;
    for (const BodyHits& hits : distributions) {
        sum += hits.value;
        // Each area owns a stretch as long as its share. With 0.0625 for the head and 0.4375 for
        // the chest, a draw of 0.3 passes the head and falls below 0.5, so it picks the chest. An
        // area with share 0 is never picked.
        if (draw < sum) return hits.type;
    }
    return HitArea::Unspecified;
}

PlayerStats PlayerStats::Empty() {
    // The count of 0 makes `PlayerStatsCombiner` pass over this profile in favour of the other
    // one.
    return {.name = "Empty",
            .successfulDrawRate = Unset,
            .reactionTime = Unset,
            .hitRate = Unset,
            .aimSpeed = {Unset, Unset},
            .recordingCount = 0};
}

PlayerStats PlayerStats::DeepCopy(const PlayerStats& source) {
    PlayerStats copy = source;
    copy.hitDistribution = source.hitDistribution.Padded();
    // Rank and country go back to their defaults, but the identifier stays that of the source.
    copy.rank = Rank::Rank0;
    copy.country = PlayerStats().country;
    return copy;
}

void PlayerStats::CopyFrom(const PlayerStats& source) {
    name = source.name;
    hitRate = source.hitRate;
    aimSpeed = source.aimSpeed;
    score = source.score;
    recordingCount = source.recordingCount;
    identifier = source.identifier;
    // Shares of other areas, such as `LeftLeg`, keep the values they had here.
    for (const HitArea area : ScoredAreas) hitDistribution.SetHits(area, source.hitDistribution.GetHits(area));
}

PlayerStats PlayerStats::CopyTo() const {
    PlayerStats copy;
    copy.CopyFrom(*this);
    return copy;
}

void PlayerStats::ValidateHitsAddUp() const {
    float sum = 0;
    for (const auto& [area, share] : hitDistribution.distributions) {
        // Written this way round, the test skips NaN as well as zero and negative shares.
        if (!(share > 0)) continue;
        sum += share;
        if (std::ranges::count(ScoredAreas, area) == 0) Log::Warning("Found invalid hits {} ({})", area, share);
    }
    // A sum of 0 means that there are no hits yet, and passes without a warning.
    if (sum > 0 && !Approximately(sum, 1)) Log::Warning("Hits total does not add up. Expected 1, was {}", sum);
}

std::string PlayerStats::Skill(float limit) const {
    // A score of 30 with a limit of 120 gives "25.00 %". A limit of 0 or less gives 0 instead of a
    // division by it.
    return fmt::format("{:.2f} %", limit > 0 ? 100 * score / limit : 0);
}

std::string PlayerStats::FormattedScore() const { return std::to_string(RoundToInt(score)); }

std::string PlayerStats::ToString() const {
    // Only reflected fields appear, so identifier, rank and country are left out.
    const Node record = ToNode(*this);
    std::string text = "{";
    for (int i = 0; i < record.Size(); ++i) {
        text += fmt::format("{}\n    \"{}\": {}", i > 0 ? "," : "", record.Keys()[i], ToJsonText(record.At(i)));
    }
    return text + "\n}";
}

PlayerStats PlayerStatsStub() {
    PlayerStats stats{.name = "Stub",
                      .successfulDrawRate = 0.8333f,
                      .reactionTime = 0.9047f,
                      .hitRate = 0.6153f,
                      .aimSpeed = {2.4128f, 0.1241f}};
    stats.hitDistribution.distributions = {
        {HitArea::Head, 0.0625f}, {HitArea::Chest, 0.4375f}, {HitArea::Leg, 0.375f}, {HitArea::Unspecified, 0.125f}};
    return stats;
}

}  // namespace Brennik::Tolvik
