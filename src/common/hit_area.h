#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

/// A part of a body. Hit counters and skill profiles are indexed by these numbers.
ENUMERATION(HitArea, Unspecified, Head, Chest, Leg, Arm, LeftLeg, RightLeg, DeadMeat)

}  // namespace Brennik::Tolvik
