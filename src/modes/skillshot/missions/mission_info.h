#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The counter that a condition looks at.
ENUMERATION(MissionType, None = 0, Shots = 2, Time = 3, ValidHits = 1, InvalidHits = 4, NeutralHits = 5, Points = 6,
            RemainingTargets = 7, ActiveProjectiles = 8)
ENUMERATION(MissionOperator, MoreOrSame, More, LessOrSame, Less, Equal, NotEqual)
ENUMERATION(MissionConditionType, All, Any)

/// Compares one counter with a value.
struct MissionCondition {
    MissionType type = MissionType::None;
    MissionOperator operation = MissionOperator::MoreOrSame;
    float value = 0;

    REFLECT_RECORD(type, operation, value)
};

/// Conditions of which all, or any, must hold. An empty group never holds.
struct MissionConditionGroup {
    /// Reads "Shots >= 5 and ActiveProjectiles == 0", or the like with "or".
    static MissionConditionGroup FromNode(const Node& node);

    /// The value of its first condition of that type.
    std::optional<float> ValueOf(MissionType counter) const;

    std::vector<MissionCondition> conditions;
    MissionConditionType type = MissionConditionType::All;

    REFLECT_RECORD(conditions, type)
};

/// The counters that the HUD shows.
struct MissionInfoSettings {
    bool targets = true;
    bool points = false;
    bool bullets = true;
    bool time = true;

    REFLECT_RECORD(targets, points, bullets, time)
};

/// The rules of one mission: when it is won, lost or over, and what earns each of its stars.
class MissionInfo : public Asset {
public:
    void OnValidate() override;

    const std::string& Title() const { return Name(); }
    /// The term of its objective: "[Mission] Cans Tower" gives "Missions/Cans/Tower".
    std::string Term() const;
    int StarsTotal() const { return int(stars.size()); }
    bool DoesStarRewardUseCondition(MissionType type) const;

    // Each is -1 when the mission has none.
    int CalculateValidHitsGoal() const { return int(success.ValueOf(MissionType::ValidHits).value_or(-1)); }
    int CalculateShotLimit() const { return int(failure.ValueOf(MissionType::Shots).value_or(-1)); }
    int CalculateActiveProjectilesLimit() const {
        return int(failure.ValueOf(MissionType::ActiveProjectiles).value_or(-1));
    }
    float CalculateTimeLimit() const;
    /// The shots after which the weapon falls silent. Only a mission that waits for its last shot to land has that.
    int MaxShotsAllowed() const;

    MissionConditionGroup success;
    MissionConditionGroup failure;
    MissionConditionGroup expires;  // it is over, and counts like a success
    std::vector<MissionConditionGroup> stars;
    MissionInfoSettings settings;

    REFLECT(MissionInfo, Asset, success, failure, expires, stars, settings)
};

}  // namespace Brennik::Tolvik
