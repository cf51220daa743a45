#pragma once

#include "engine/core/reflection.h"

namespace Brennik::Engine {

ENUMERATION(ShadowQuality, Off, Hard, Soft)

/// What the 3D picture may cost; a quality level sets it.
struct RenderSettings {
    static RenderSettings& Current();

    int samples = 4;  // for each pixel; 1 is no anti-aliasing
    ShadowQuality shadows = ShadowQuality::Soft;
    float resolutionScale = 1;  // of the 3D picture alone: the interface stays sharp

    REFLECT_RECORD(samples, shadows, resolutionScale)
};

}  // namespace Brennik::Engine
