/*
 * Compares a mission's live counters with its conditions and settles on one result. Validate is
 * meant to be called again and again: it refreshes the stars, then tries success, failure and
 * expiry in turn. A group is judged condition by condition, with Counter fetching the current
 * value from the resource. Once the state has left Validating, further calls change nothing.
 */
#include "modes/skillshot/missions/mission_validator.h"

namespace Brennik::Tolvik {

bool MissionValidator::Validate() {
    using enum MissionResult;
    if (state != Validating) return false;
    // Done before the verdict, so that listeners to OnMissionResult already see the stars of the
    // deciding frame.
    for (size_t star = 0; star < starConditions.size(); ++star) starConditions[star] = Holds(mission->stars[star]);

    if (Holds(mission->success)) {
        state = Success;
    } else if (Holds(mission->failure)) {
        state = Failed;
        failureCause = CauseOf(mission->failure);
    } else if (Holds(mission->expires)) {
        state = Expired;
    }
    // Raised last, when state, cause and stars are all set. A listener that calls Validate again
    // just gets false.
    if (state != Validating) OnMissionResult(state);
    return true;
}

bool MissionValidator::Holds(const MissionConditionGroup& group) const {
    const auto holds = [this](const MissionCondition& condition) { return Holds(condition); };
    if (group.type == MissionConditionType::Any) return std::ranges::any_of(group.conditions, holds);
    // all_of is true for an empty list; without the first check, a mission with no success group
    // would be won at once.
    return !group.conditions.empty() && std::ranges::all_of(group.conditions, holds);
}

bool MissionValidator::Holds(const MissionCondition& condition) const {
    const std::optional<float> counter = Counter(condition.type);
    // A condition on None never holds, not even with NotEqual.
    if (!counter) return false;
    switch (condition.operation) {
        case MissionOperator::MoreOrSame: return *counter >= condition.value;
        case MissionOperator::More: return *counter > condition.value;
        case MissionOperator::LessOrSame: return *counter <= condition.value;
        case MissionOperator::Less: return *counter < condition.value;
        case MissionOperator::Equal: return Approximately(*counter, condition.value);
        case MissionOperator::NotEqual: return !Approximately(*counter, condition.value);
    }
    return false;
}

MissionType MissionValidator::CauseOf(const MissionConditionGroup& group) const {
    using enum MissionType;
    for (const MissionCondition& condition : group.conditions) {
        const bool telling = condition.type == InvalidHits || condition.type == Time || condition.type == Shots;
        // The first telling condition that holds wins, in the order written. For "InvalidHits >= 1
        // or Time >= 30" with no invalid hits after 31 seconds, that is Time.
        if (telling && Holds(condition)) return condition.type;
    }
    return None;
}

std::optional<float> MissionValidator::Counter(MissionType type) const {
    switch (type) {
        case MissionType::ValidHits: return float(resource->ValidHits());
        case MissionType::Shots: return float(resource->Shots());
        case MissionType::Time: return resource->Time();
        case MissionType::InvalidHits: return float(resource->InvalidHits());
        case MissionType::NeutralHits: return resource->NeutralHits();
        case MissionType::Points: return float(resource->Points());
        case MissionType::RemainingTargets: return float(resource->RemainingTargets());
        case MissionType::ActiveProjectiles: return float(resource->ActiveProjectiles());
        case MissionType::None: break;
    }
    return {};
}

}  // namespace Brennik::Tolvik
