#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/hit_area.h"
#include "common/rank.h"
#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

inline constexpr int HitAreaCount = int(HitArea::DeadMeat) + 1;
/// The areas whose shares a profile carries from one place to another, in the order in which they are stored.
inline constexpr std::array ScoredAreas{HitArea::Head, HitArea::Chest, HitArea::Leg, HitArea::Arm, HitArea::DeadMeat};

struct BodyHits {
    HitArea type = HitArea::Unspecified;
    float value = 0;

    REFLECT_RECORD(type, value)
};

/// The share of a duellist's hits that lands on each area of the body.
struct HitDistribution {
    /// An entry for each area, all 0.
    HitDistribution();

    /// Exactly `HitAreaCount` entries: the first of these, then `Unspecified` ones.
    HitDistribution Padded() const;
    float GetHits(HitArea area) const;
    void SetHits(HitArea area, float value);
    /// `Unspecified` when the draw falls beyond the sum of the shares.
    HitArea GetWeightedRandomBodyPartType() const;

    std::vector<BodyHits> distributions;

    REFLECT_RECORD(distributions)
};

/// In radians a second.
struct AimSpeed {
    float firstShot = 0;
    float consecutiveShots = 0;

    REFLECT_RECORD(firstShot, consecutiveShots)
};

/// How one duellist plays. A bot plays by it, a recording gives it, and matchmaking scores and shares it.
struct PlayerStats {
    static constexpr float Unset = -1;

    /// The profile of somebody who has never been recorded.
    static PlayerStats Empty();
    static PlayerStats DeepCopy(const PlayerStats& source);

    /// Takes only the name, hit rate, aim speeds, score, recording count, identifier and the scored areas' shares.
    void CopyFrom(const PlayerStats& source);
    /// A new profile with those same values.
    PlayerStats CopyTo() const;
    /// Logs a warning for shares on other areas than the scored ones, or that don't add up to 1.
    void ValidateHitsAddUp() const;
    /// The score as a percentage of `limit`.
    std::string Skill(float limit) const;
    std::string FormattedScore() const;
    std::string ToString() const;

    std::string name;
    std::vector<Vec4> aimStyle{{0, 0, 1, 1}, {1, 1, 1, 1}};  // keys of time, value and slopes; stored, never evaluated
    float successfulDrawRate = 0;
    float reactionTime = 0.2f;  // seconds
    float hitRate = 0;
    float interruptionTime = 1;     // seconds for which a fall disturbs the aim
    float interruptionFalloff = 1;  // the factor on that for each further fall
    AimSpeed aimSpeed;
    HitDistribution hitDistribution;
    float score = 0;
    int recordingCount = 1;  // the rounds behind it

    // Not stored.
    std::string identifier;  // of its owner in the player database
    Rank rank = Rank::Rank0;
    std::string country = "00";

    REFLECT_RECORD(name, aimStyle, successfulDrawRate, reactionTime, hitRate, interruptionTime, interruptionFalloff,
                   aimSpeed, hitDistribution, score, recordingCount)
};

/// A middling duellist, for developer scenes.
PlayerStats PlayerStatsStub();

}  // namespace Brennik::Tolvik
