/*
 * Picks body parts for a bot to aim at and rules on which area may follow which. The rule works on
 * areas alone, so the overload that takes a part only looks up that part's area.
 */
#include "bots/dirad/body_part_selector.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

bool BodyPartSelector::IsTargetTypeAllowed(HitArea newTargetType, Ref<IBodyPart> oldBodyPart) {
    return !oldBodyPart || IsTargetTypeAllowed(newTargetType, oldBodyPart->BodyPartType());
}

bool BodyPartSelector::IsTargetTypeAllowed(HitArea newTargetType, HitArea oldTargetType) {
    using enum HitArea;
    const bool isLeg = newTargetType == Leg || newTargetType == LeftLeg || newTargetType == RightLeg;
    switch (oldTargetType) {
        // A leg can't directly follow the head or an unspecified area: the aim has to pass through
        // the chest first.
        case Unspecified:
        case Head: return newTargetType == Unspecified || newTargetType == Head || newTargetType == Chest;
        case Chest: return newTargetType == Head || newTargetType == Chest || isLeg;
        case Leg:
        case LeftLeg:
        case RightLeg: return newTargetType == Chest || isLeg;
        default:
            Log::Warning("HitArea {} is not defined in the body part filter but has been allowed as target anyway.",
                         oldTargetType);
            return true;
    }
}

Ref<IBodyPart> BodyPartSelector::GetIBodyPart(HitArea type) const {
    std::vector<Ref<IBodyPart>> matches;
    for (const Ref<IBodyPart>& part : allParts) {
        // The match is exact, so asking for `Leg` doesn't find a part marked `LeftLeg`.
        if (part && part->BodyPartType() == type) matches.push_back(part);
    }
    return matches.empty() ? nullptr : Random::Pick(matches);
}

}  // namespace Brennik::Tolvik
