#pragma once

#include "engine/camera/virtual_camera.h"

namespace Brennik::Engine {

/// Jolts the picture of every `CameraBrain` on request, with a shake that dies away in scaled time.
class ImpulseSource : public Component {
public:
    /// That shot, moved by all the impulses that are under way.
    static Shot Shaken(Shot shot);

    void GenerateImpulse() const;

private:
    Vec3 amplitude{0.1f, 0.1f, 0};  // along the camera's own axes
    float roll = 0;                 // degrees
    float frequency = 14;           // swings a second
    float duration = 0.3f;

    REFLECT(ImpulseSource, Component, amplitude, roll, frequency, duration)
};

}  // namespace Brennik::Engine
