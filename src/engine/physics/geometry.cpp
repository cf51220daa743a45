/*
 * Measures signed distances from a point to a convex solid in that solid's own frame, and builds
 * the ball sweep on them. Box, ball and cylinder have a helper each, and a capsule is treated as a
 * ball around the nearest point of its spine. The sweep asks for the distance again after each
 * advance, so a wrong normal or distance here spoils the hits as well. Volume and bounds come
 * straight from the extents.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brennik::Engine {
namespace {

constexpr float touchDistance = 1e-4f;
constexpr int maxSweepIterations = 24;

// At the very centre no direction leads out, so up is taken instead of dividing by zero.
Separation FromBall(Vec3 offset, float radius) {
    const float length = glm::length(offset);
    return {length - radius, length > 0.0f ? offset / length : Vec3(0.0f, 1.0f, 0.0f)};
}

// Outside, the way out runs from the nearest point of the box. Inside, it leads through the
// nearest face, and y wins ties. With extents of 1 all round, the point (0.5, 0.9, 0) has depths
// (0.5, 0.1, 1) and gives -0.1 along +y.
Separation FromBox(Vec3 point, Vec3 extents) {
    const Vec3 beyond = point - glm::clamp(point, -extents, extents);
    if (glm::dot(beyond, beyond) > 0.0f) return FromBall(beyond, 0.0f);

    const Vec3 depth = extents - glm::abs(point);
    const int axis = depth.y <= depth.x && depth.y <= depth.z ? 1 : depth.x <= depth.z ? 0 : 2;
    Vec3 normal(0.0f);
    normal[axis] = std::copysign(1.0f, point[axis]);
    return {-depth[axis], normal};
}

/// A cylinder is a box in the plane through its axis and the point.
Separation FromCylinder(Vec3 point, Vec3 extents) {
    const float fromAxis = std::sqrt(point.x * point.x + point.z * point.z);
    const Vec3 outward = fromAxis > 0.0f ? Vec3(point.x, 0.0f, point.z) / fromAxis : Vec3(1.0f, 0.0f, 0.0f);
    const Separation flat = FromBox({fromAxis, point.y, 0.0f}, extents);
    return {flat.distance, outward * flat.normal.x + Vec3(0.0f, flat.normal.y, 0.0f)};
}

}  // namespace

Pose Pose::Between(const Pose& from, const Pose& to, float t) {
    // Returning equal poses untouched spares them the rounding of slerp and normalize, so a
    // resting pose still compares equal.
    if (from == to) return to;
    return {glm::mix(from.position, to.position, t), glm::normalize(glm::slerp(from.rotation, to.rotation, t))};
}

Separation Solid::SeparationOf(Vec3 point) const {
    switch (shape) {
        case ColliderShape::Box: return FromBox(point, extents);
        case ColliderShape::Sphere: return FromBall(point, extents.x);
        case ColliderShape::Cylinder: return FromCylinder(point, extents);
        case ColliderShape::Capsule: break;
    }
    // Half the length of the straight part: extents.y = 1 and a radius of 0.3 give 0.7. The height
    // must not be below the radius, or the clamp bounds cross.
    const float spine = extents.y - extents.x;
    return FromBall(point - Vec3(0.0f, std::clamp(point.y, -spine, spine), 0.0f), extents.x);
}

// Conservative advancement (Mirtich, 1996): a convex shape lies behind the tangent plane of its nearest point, so
// moving up to that plane never skips a hit.
std::optional<Separation> Solid::Sweep(Vec3 origin, Vec3 direction, float maxDistance, float radius) const {
    Separation gap = SeparationOf(origin);
    if (gap.distance <= radius) return std::nullopt;

    float travelled = 0.0f;
    for (int i = 0; i < maxSweepIterations; ++i) {
        // The share of each unit travelled that closes the gap. With a gap of 2, a radius of 0.5
        // and a share of 0.5, the ball may advance 3. At zero or less it never reaches the tangent
        // plane, so it misses.
        const float closing = -glm::dot(gap.normal, direction);
        if (closing <= 0.0f) return std::nullopt;
        travelled += (gap.distance - radius) / closing;
        if (travelled > maxDistance) return std::nullopt;
        gap = SeparationOf(origin + direction * travelled);
        if (gap.distance - radius < touchDistance) return Separation{travelled, gap.normal};
    }
    return std::nullopt;
}

float Solid::InnerRadius() const { return std::min({extents.x, extents.y, extents.z}); }

float Solid::Volume() const {
    const float disc = std::numbers::pi_v<float> * extents.x * extents.x;
    switch (shape) {
        case ColliderShape::Box: return 8.0f * extents.x * extents.y * extents.z;
        case ColliderShape::Cylinder: return disc * 2.0f * extents.y;
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: break;
    }
    // A cylinder of height 2(y - x) plus a ball of 4/3 x. For a sphere y equals x, which leaves
    // the usual 4/3 of disc times radius.
    return disc * (2.0f * extents.y - extents.x * 2.0f / 3.0f);
}

Bounds Solid::BoundsAt(const Pose& pose) const {
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const bool isRounded = shape == ColliderShape::Sphere || shape == ColliderShape::Capsule;
    const float rounding = isRounded ? extents.x : 0.0f;
    // The rounding is the same in all directions, so it is taken off before the rotation and added
    // back after. A sphere's box therefore ignores its rotation.
    const Vec3 core = extents - rounding;
    return {pose.position,
            glm::abs(axes[0]) * core.x + glm::abs(axes[1]) * core.y + glm::abs(axes[2]) * core.z + rounding};
}

}  // namespace Brennik::Engine
