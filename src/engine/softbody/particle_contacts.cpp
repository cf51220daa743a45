/*
 * Finds the particles near each collider, pushes them out of solid ones substep by substep, and
 * lists the touches. `Begin` pairs each collider with a run of candidates, `Resolve` corrects the
 * moves and records first touches in those candidates, and `End` turns them into sorted contacts.
 * They must be called in that order, with the substeps of `Resolve` following one another. The
 * colliders given to `Begin` must stay in place until `End`, since obstacles point at them.
 */
#include "engine/softbody/particle_contacts.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Brennik::Engine {
namespace {

constexpr size_t usualContacts = 1024;
constexpr float reportedGap = 0.05f;
// Balls that only just touch their neighbours leave gaps; at this size not even a needle slips between them.
constexpr float triggerRadiusScale = 1.45f;
// A loose body that carries the particles is taken to rest on something itself, and does not give way.
constexpr float carryingSlope = 0.7f;

/// A pose as a matrix, which is quicker for many points.
struct Frame {
    Frame(const ColliderGeometry& geometry, float time) {
        const Pose pose = geometry.previous == geometry.current
                              ? geometry.current
                              : Pose::Between(geometry.previous, geometry.current, time);
        axes = glm::mat3_cast(pose.rotation);
        origin = pose.position;
    }

    // A vector times a matrix applies the transpose, which for a rotation is the inverse.
    Vec3 ToLocal(Vec3 world) const { return (world - origin) * axes; }
    Vec3 ToWorld(Vec3 local) const { return origin + axes * local; }

    Mat3 axes;
    Vec3 origin;
};

}  // namespace

ParticleContacts::ParticleContacts() {
    obstacles.reserve(64);
    candidates.reserve(usualContacts);
    contacts.reserve(usualContacts);
}

std::span<ParticleContacts::Candidate> ParticleContacts::CandidatesOf(const Obstacle& obstacle) {
    return std::span(candidates).subspan(obstacle.first, obstacle.count);
}

void ParticleContacts::Begin(std::span<const ColliderGeometry> colliders, std::span<const Vec4> positions,
                             std::span<const float> reach, float particleRadius) {
    radius = particleRadius;
    obstacles.clear();
    candidates.clear();
    for (const ColliderGeometry& geometry : colliders) {
        const Vec3 low = geometry.sweptBounds.Min(), high = geometry.sweptBounds.Max();
        const int first = static_cast<int>(candidates.size());
        for (int i = 0; i < std::ssize(positions); i++) {
            // On each axis this is how far the centre lies outside the box, negative within. The
            // largest never exceeds the true distance, so the test may take in too many but misses
            // none. A centre 0.5 outside with radius 0.2 has a gap of 0.5 - 0.29 = 0.21, and is
            // kept if its reach is more.
            const Vec3 outside = glm::max(low - Vec3(positions[i]), Vec3(positions[i]) - high);
            const float gap = std::max({outside.x, outside.y, outside.z}) - radius * triggerRadiusScale;
            if (gap < reach[i]) candidates.push_back({.particle = i});
        }
        const int count = static_cast<int>(candidates.size()) - first;
        if (count > 0) obstacles.push_back({.geometry = &geometry, .first = first, .count = count});
    }
}

// Each particle is held above the plane that touches the collider nearest to where the particle set out. A convex
// shape lies wholly behind that plane, so nothing tunnels, however thin the collider or fast the two are.
void ParticleContacts::Resolve(std::span<Vec4> starts, std::span<Vec4> ends, std::span<const float> masses,
                               float friction, float from, float to) {
    for (Obstacle& obstacle : obstacles) {
        const ColliderGeometry& geometry = *obstacle.geometry;
        if (geometry.isTrigger) continue;
        Frame before(geometry, from);
        const Frame after(geometry, to);
        before.origin += obstacle.shoved;
        const float grip = (friction + geometry.friction) * 0.5f;
        // A body already pushed keeps its average pace: shoved 0.2 by share 0.5, it moves 0.1 more
        // by 0.75. In the first substep the shove is still zero, and the lower bound prevents 0 /
        // 0.
        const Vec3 shovedEarlier = obstacle.shoved / std::max(from, 1e-6f) * (to - from);
        obstacle.shoved += shovedEarlier;

        for (Candidate& candidate : CandidatesOf(obstacle)) {
            Vec4& start = starts[candidate.particle];
            Vec4& end = ends[candidate.particle];
            const Vec3 local = before.ToLocal(Vec3(start));
            const Separation separation = geometry.solid.SeparationOf(local);
            const Vec3 normal = after.axes * separation.normal;
            // The move is relative to the collider: it starts from where the particle would be had
            // the collider carried it along. Friction therefore drags particles with a moving
            // surface.
            const Vec3 move = Vec3(end) - (after.ToWorld(local) + obstacle.shoved);
            const float gap = separation.distance - radius;
            const float approach = -glm::dot(move, normal);
            // Only the part of the approach beyond the free gap needs correcting: a gap of 0.1 and
            // an approach of 0.3 leave a depth of 0.2.
            const float depth = approach - std::max(gap, 0.0f);

            // Refreshed each substep until the first touch, then frozen.
            if (!candidate.pressed) {
                candidate.nearest = {std::max(-depth, 0.0f), normal};
                candidate.point = Vec3(start) - normal * separation.distance;
            }
            if (gap < 0.0f) {
                // Something that began inside is lifted out without being thrown.
                const Vec4 lift(normal * std::min(-gap, radius * 0.25f), 0.0f);
                // Moving both ends alike leaves the distance between them unchanged. With radius
                // 0.1 and a gap of -0.06, this call lifts by 0.025 and leaves the rest to later
                // substeps.
                start += lift;
                end += lift;
            }
            if (depth <= 0.0f) continue;

            const float mass = masses[candidate.particle];
            const float looseness = normal.y > carryingSlope ? 0.0f : geometry.inverseMass * mass;
            // The particle's part of the correction. Equal masses give 0.5 each; an inverse mass
            // of zero gives the particle all of it.
            const float share = 1.0f / (1.0f + looseness);
            const Vec3 slide = move + normal * approach;
            // Friction takes back at most `grip * depth` of the slide and never reverses it: grip
            // 0.5, depth 0.2 and a slide of 0.4 hold a quarter.
            const float held = std::min(1.0f, grip * depth / (glm::length(slide) + 1e-9f));
            end += Vec4((normal * depth - slide * held) * share, 0.0f);
            // Later particles in this loop already see this shove through `move`.
            obstacle.shoved -= normal * (depth * (1.0f - share));
            // Counts back from the end of the substep. For shares 0.5 to 0.75, depth 0.2 and
            // approach 0.3 give about 0.583, a third of the way in. A positive depth implies a
            // positive approach, so the division holds.
            if (!candidate.pressed) candidate.time = std::lerp(to, from, depth / approach);
            candidate.pressed = true;
            if (looseness > 0.0f) candidate.shove += mass * depth * share;
        }
    }
}

void ParticleContacts::SweepTrigger(const ColliderGeometry& trigger, Candidate& candidate, Vec3 before,
                                    Vec3 after) const {
    const float reach = radius * triggerRadiusScale;
    // Each end is taken into the trigger's space by the pose of its own moment, so the trigger's
    // motion becomes part of the path.
    const Vec3 start = trigger.previous.ToLocal(before);
    const Vec3 path = trigger.current.ToLocal(after) - start;
    const float length = glm::length(path);

    Separation separation = trigger.solid.SeparationOf(start);
    if (separation.distance <= reach) {
        // Already within reach at the start. If neither branch finds a touch, the time stays 1 and
        // the separation is that of the start.
        candidate.time = 0.0f;
    } else if (length > 1e-6f) {
        if (const auto hit = trigger.solid.Sweep(start, path / length, length, reach)) {
            candidate.time = hit->distance / length;
            separation = {reach, hit->normal};
        }
    }
    const Vec3 normal = trigger.current.rotation * separation.normal;
    candidate.nearest = {separation.distance - reach, normal};
    // Inside the trigger the point is the particle's centre, not a place on the surface.
    candidate.point = glm::mix(before, after, candidate.time) - normal * std::max(separation.distance, 0.0f);
}

void ParticleContacts::End(std::span<const Vec4> before, std::span<const Vec4> after, float substepTime) {
    contacts.clear();
    for (const Obstacle& obstacle : obstacles) {
        const ColliderGeometry& geometry = *obstacle.geometry;
        const auto first = std::ssize(contacts);
        for (Candidate& candidate : CandidatesOf(obstacle)) {
            const int i = candidate.particle;
            if (geometry.isTrigger) SweepTrigger(geometry, candidate, Vec3(before[i]), Vec3(after[i]));
            // Near misses are listed too, up to this gap.
            if (candidate.nearest.distance > reportedGap) continue;
            // Mass times distance over time is an impulse: 0.002 over 0.005 gives 0.4.
            contacts.push_back({candidate.point, candidate.nearest.normal, candidate.nearest.distance,
                                candidate.shove / substepTime, candidate.time, i, geometry.collider});
        }
        // Sorts only this collider's section; the particle index settles ties, so the order is
        // repeatable.
        std::sort(contacts.begin() + first, contacts.end(), [](const ParticleContact& a, const ParticleContact& b) {
            return std::tie(a.time, a.distance, a.particle) < std::tie(b.time, b.distance, b.particle);
        });
    }
}

}  // namespace Brennik::Engine
