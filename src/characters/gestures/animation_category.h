#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

/// The sorts of clip that a character's soft body can dance to.
ENUMERATION(AnimationCategory, None, Celebration, Taunt, ShortCelebration)

}  // namespace Brennik::Tolvik
