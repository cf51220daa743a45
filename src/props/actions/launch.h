#pragma once

#include "engine/scene/object.h"

// What traps and actions share in throwing and spinning things.
namespace Brennik::Tolvik {

/// A fixed spin, in radians a second. Content can write `[x, y, z]`.
struct RotationForces {
    float XRotationForce = 0;
    float YRotationForce = 0;
    float ZRotationForce = 0;

    Vec3 Spin(bool invert) const {
        return Vec3(XRotationForce, YRotationForce, ZRotationForce) * (invert ? -1.0f : 1.0f);
    }

    REFLECT_RECORD(XRotationForce, YRotationForce, ZRotationForce)
};

/// A range of spin for each axis, either way round.
struct RandomRotationForces {
    float minimumXRotationForce = 0;
    float maximumXRotationForce = 0;
    float minimumYRotationForce = 0;
    float maximumYRotationForce = 0;
    float minimumZRotationForce = 0;
    float maximumZRotationForce = 0;

    Vec3 Spin() const;

    REFLECT_RECORD(minimumXRotationForce, maximumXRotationForce, minimumYRotationForce, maximumYRotationForce,
                   minimumZRotationForce, maximumZRotationForce)
};

/// A magnitude in the range, with either sign.
float RandomizeRotationForce(float min, float max);

/// The object's right, laid level and then turned about its forward axis.
Vec3 LaunchDirection(const Object& reference, float degrees);

}  // namespace Brennik::Tolvik
