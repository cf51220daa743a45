#pragma once

#include "modes/skillshot/missions/mission_info.h"

namespace Brennik::Tolvik {

/// The live counters of a running mission.
class IConditionResource : public Tracked {
public:
    virtual int ValidHits() const = 0;
    virtual int InvalidHits() const = 0;
    virtual float NeutralHits() const = 0;
    virtual int Shots() const = 0;
    virtual int ActiveProjectiles() const = 0;
    virtual float Time() const = 0;
    virtual int Points() const = 0;
    virtual int RemainingTargets() const = 0;
    virtual int ValidHitsGoal() const = 0;
};

/// Judges a mission by its counters, until it is decided.
class MissionValidator {
public:
    NESTED_ENUMERATION(MissionResult, Validating, Success, Failed, Expired)

    MissionValidator(Ref<MissionInfo> mission, Ref<IConditionResource> resource)
        : mission(mission), resource(resource), starConditions(mission->stars.size()) {}

    /// Success goes before failure, and failure before expiry. False when the mission had been decided already.
    bool Validate();

    MissionResult State() const { return state; }
    /// Whether each star's group held at the last validation: in the end, in the deciding frame.
    const std::vector<bool>& StarConditions() const { return starConditions; }
    int Stars() const { return int(std::ranges::count(starConditions, true)); }
    /// What decided a failure: too many `InvalidHits`, the `Time` or the `Shots`; `None` for anything else.
    MissionType FailureCause() const { return failureCause; }

    Event<MissionResult> OnMissionResult;

private:
    bool Holds(const MissionConditionGroup& group) const;
    bool Holds(const MissionCondition& condition) const;
    std::optional<float> Counter(MissionType type) const;
    MissionType CauseOf(const MissionConditionGroup& group) const;

    Ref<MissionInfo> mission;
    Ref<IConditionResource> resource;
    std::vector<bool> starConditions;
    MissionResult state = MissionResult::Validating;
    MissionType failureCause = MissionType::None;
};

/// The stars won, and those that there were to win.
struct MissionResultCalculator {
    bool IsFull() const { return Collected == Total; }

    int Collected = 0;
    int Total = 0;
};

}  // namespace Brennik::Tolvik
