/*
 * Draws random spins and works out a throwing direction from an object's pose.
 */
#include "props/actions/launch.h"

#include "engine/core/random.h"
#include "framework/values/flat.h"

namespace Brennik::Tolvik {

Vec3 RandomRotationForces::Spin() const {
    return {RandomizeRotationForce(minimumXRotationForce, maximumXRotationForce),
            RandomizeRotationForce(minimumYRotationForce, maximumYRotationForce),
            RandomizeRotationForce(minimumZRotationForce, maximumZRotationForce)};
}

float RandomizeRotationForce(float min, float max) {
    // The whole-number range leaves out its upper end, so this draws 0 or 1 and only 1 turns the
    // spin round.
    const float sign = Random::Range(0, 2) == 1 ? -1 : 1;
    return sign * Random::Range(min, max);
}

Vec3 LaunchDirection(const Object& reference, float degrees) {
    return AngleAxis(degrees, reference.Forward()) * Normalized(Flat(reference.Right()));
}

}  // namespace Brennik::Tolvik
