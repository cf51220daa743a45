#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Engine {

// clang-format off
ENUMERATION(Ease, Linear,
    InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash)
// clang-format on

/// How far a movement has come at time `t`: exactly 0 at 0 and 1 at 1, and for some eases beyond them in between.
float Eased(Ease ease, float t);

}  // namespace Brennik::Engine
