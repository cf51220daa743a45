#pragma once

#include <optional>

#include "engine/core/enumeration.h"
#include "engine/core/math.h"

namespace Brennik::Engine {

/// A place and an orientation.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Vec3 ToWorld(Vec3 local) const { return position + rotation * local; }
    Vec3 ToLocal(Vec3 world) const { return glm::conjugate(rotation) * (world - position); }
    Pose operator*(const Pose& local) const { return {ToWorld(local.position), rotation * local.rotation}; }
    bool operator==(const Pose&) const = default;

    /// The pose a share `t` of the way from one to the other.
    static Pose Between(const Pose& from, const Pose& to, float t);
};

/// How far a point is from a surface (negative inside), and the way out.
struct Separation {
    float distance = 0.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

ENUMERATION(ColliderShape, Box, Sphere, Capsule, Cylinder)

/// A convex shape around the origin, in world units. Capsules and cylinders stand along y.
struct Solid {
    ColliderShape shape = ColliderShape::Box;
    Vec3 extents{0.5f};  // half the size of the box around it; x is the radius of a round shape

    Separation SeparationOf(Vec3 point) const;
    /// How far a ball travels along a unit direction before it touches. None if it starts out touching.
    std::optional<Separation> Sweep(Vec3 origin, Vec3 direction, float maxDistance, float radius) const;
    /// The radius of the largest ball inside.
    float InnerRadius() const;
    float Volume() const;
    Bounds BoundsAt(const Pose& pose) const;
    bool operator==(const Solid&) const = default;
};

class Collider;

/// A collider as plain numbers: its shape, and where it was before and after the last step.
struct ColliderGeometry {
    Solid solid;
    Pose previous;  // equals `current` for what stands still, has just appeared or was teleported
    Pose current;
    Bounds sweptBounds;  // around both poses
    float friction = 0.0f;
    float bounce = 0.0f;
    float inverseMass = 0.0f;  // 0 unless it is part of a free body
    bool isTrigger = false;
    Collider* collider = nullptr;  // good until the frame ends; keep a Ref for longer

    bool operator==(const ColliderGeometry&) const = default;
};

}  // namespace Brennik::Engine
