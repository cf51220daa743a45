#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Brennik::Engine {
class SoftBody;
}

namespace Brennik::Tolvik {

struct JellyRaycastHit {
    int particleIndex = -1;
    Vec3 origin;
    Vec3 point;  // the particle's centre
    float distance = 0;
};

/// Queries on the particles of a soft body.
namespace JellyParticleFinder {

inline constexpr float RAYCAST_RADIUS_SCALE = 0.75f;

struct Found {
    int index = 0;
    float distance = 0;
};

std::vector<Found> Inside(Ref<SoftBody> actor, Vec3 origin, float radius, bool sortByDistance);
std::vector<int> Inside(Ref<SoftBody> actor, const Bounds& bounds);
int Closest(Ref<SoftBody> actor, Vec3 position);
/// A particle replaces an earlier find only when it is both nearer to the ray and nearer to the ray's origin.
std::optional<JellyRaycastHit> Raycast(Ref<SoftBody> actor, const Ray& ray, float distance, float radiusScale);

}  // namespace JellyParticleFinder
}  // namespace Brennik::Tolvik
