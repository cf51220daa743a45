/*
 * Finds the particles of a soft body that lie in a sphere, in a box, closest to a point or along a
 * ray. Every query walks over all particles and keeps nothing between calls. The raycast measures
 * against the drawn positions, the others against the simulated ones.
 */
#include "characters/jelly/jelly_particle_finder.h"

#include <limits>

#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik::JellyParticleFinder {

std::vector<Found> Inside(Ref<SoftBody> actor, Vec3 origin, float radius, bool sortByDistance) {
    std::vector<Found> found;
    for (int i = 0; i < actor->ParticleCount(); ++i) {
        const float distance = glm::distance(actor->ParticlePosition(i), origin);
        if (distance <= radius) found.push_back({i, distance});
    }
    // The index breaks ties, so equal distances come out in a fixed order.
    if (sortByDistance) std::ranges::sort(found, {}, [](Found one) { return std::pair(one.distance, one.index); });
    return found;
}

std::vector<int> Inside(Ref<SoftBody> actor, const Bounds& bounds) {
    std::vector<int> found;
    if (!actor) {
        Log::Warning("You are trying to access particles before they are setup in the actor");
        return found;
    }
    for (int i = 0; i < actor->ParticleCount(); ++i) {
        if (bounds.Contains(actor->ParticlePosition(i))) found.push_back(i);
    }
    return found;
}

int Closest(Ref<SoftBody> actor, Vec3 position) {
    const std::vector<Found> all = Inside(actor, position, std::numeric_limits<float>::max(), false);
    // A body with no particles gives 0, the same answer as a find at particle 0.
    return all.empty() ? 0 : std::ranges::min(all, {}, &Found::distance).index;
}

std::optional<JellyRaycastHit> Raycast(Ref<SoftBody> actor, const Ray& ray, float distance, float radiusScale) {
    const float radius = actor->Solver().Radius() * radiusScale;
    float bestAlong = std::numeric_limits<float>::max();
    float bestMiss = bestAlong;
    std::optional<JellyRaycastHit> hit;
    for (int i = 0; i < actor->ParticleCount(); ++i) {
        const Vec3 point = actor->DrawnPosition(i);
        // The clamp measures a particle behind the origin from the origin, and one beyond the end
        // from the end. The dot product is a distance only if the ray's direction has unit length.
        const float along = std::clamp(glm::dot(point - ray.origin, ray.direction), 0.0f, std::max(distance, 0.0f));
        const float miss = glm::distance(point, ray.At(along));
        // After a find with a miss of 0.3 at 5 along, a miss of 0.1 at 6 is passed over, while a
        // miss of 0.1 at 4 replaces it.
        if (miss > radius || miss >= bestMiss || along >= bestAlong) continue;
        bestMiss = miss;
        bestAlong = along;
        hit = {i, ray.origin, point, glm::distance(ray.origin, point)};
    }
    return hit;
}

}  // namespace Brennik::Tolvik::JellyParticleFinder
