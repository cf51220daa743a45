#pragma once

#include "engine/core/math.h"

namespace Brennik::Tolvik::HitTargetPointEffectTrigger {

/// Pops the points up where the shot landed, with their sound.
void Trigger(Vec3 hitPoint, int points, bool bullseye);

}  // namespace Brennik::Tolvik::HitTargetPointEffectTrigger
