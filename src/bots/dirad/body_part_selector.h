#pragma once

#include <vector>

#include "characters/body/body_part.h"

namespace Brennik::Tolvik {

/// Finds the places that a bot aims at, and keeps its aim from leaping about as no hand would.
class BodyPartSelector {
public:
    BodyPartSelector() = default;
    explicit BodyPartSelector(std::vector<Ref<IBodyPart>> parts) : allParts(std::move(parts)) {}

    /// Anything may follow no part.
    static bool IsTargetTypeAllowed(HitArea newTargetType, Ref<IBodyPart> oldBodyPart);
    static bool IsTargetTypeAllowed(HitArea newTargetType, HitArea oldTargetType);
    /// Any part of that area, or none.
    Ref<IBodyPart> GetIBodyPart(HitArea type) const;

private:
    std::vector<Ref<IBodyPart>> allParts;
};

}  // namespace Brennik::Tolvik
