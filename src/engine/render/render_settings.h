#pragma once

#include "engine/core/reflection.h"

namespace Brennik::Engine {

ENUMERATION(ShadowQuality, Off, Hard, Soft)

/// What the 3D picture may cost; a quality level sets it.
struct RenderSettings {
    static RenderSettings& Current();

    int samples = 4;  // for each pixel
    ShadowQuality shadows = ShadowQuality::Soft;
    float resolutionScale = 1;  // of the 3D picture alone: the interface stays sharp
    bool smoothEdges = true;    // with one sample, a filter stands in for the others

    REFLECT_RECORD(samples, shadows, resolutionScale, smoothEdges)
};

}  // namespace Brennik::Engine
