/*
 * Turns a collider's settings and its object's transform into the geometry that queries work on.
 * GetGeometry is the gate: it calls Measure when a setting or parent has changed, or when the
 * object's transform version has moved on, and otherwise returns the stored result. Queries go
 * through it, then work in the collider's own space and turn the result back to the world.
 */
#include "engine/physics/collider.h"

#include "engine/physics/dynamics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace Brennik::Engine {
namespace {

constexpr float thinnestExtent = 0.001f;

/// Rounded, so that the noise of a turning object's scale doesn't count as a new shape.
Vec3 SteadyScale(const Object& object) { return glm::round(object.WorldScale() * 8192.0f) / 8192.0f; }

/// Follows the local transforms, which stay the same wherever the body flies.
Pose PoseInBody(const Object& object, Vec3 center, const Object& bodyObject) {
    // Each link applies its own scale, then its rotation and position. A center of (1, 0, 0) under
    // scale 2 at (0, 3, 0), unrotated, becomes (2, 0, 0) and then (2, 3, 0). The walk must meet
    // `bodyObject` on its way up; on the body's own object it takes no step.
    Pose pose{center};
    for (const Object* link = &object; link != &bodyObject; link = link->Parent().Get()) {
        pose.position *= link->LocalScale();
        pose = Pose{link->LocalPosition(), link->LocalRotation()} * pose;
    }
    pose.position *= SteadyScale(bodyObject);
    return pose;
}

}  // namespace

REGISTER(Collider)

Collider::Collider() { geometry.collider = this; }

// Defined here because `ownBody` needs the complete Dynamics::Body to destroy it, and the header
// only declares that type.
Collider::~Collider() = default;

void Collider::OnEnable() {
    isStale = isNew = true;
    PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().Remove(*this);
    ownBody.reset();
}

// While stale it searches anew at each call and stores nothing; Measure does the storing. Bodies
// that are disabled or have left are passed over in favour of one further up.
Ref<RigidBody> Collider::Body() const {
    if (!isStale) return body;
    for (Ref<Object> link = object; link; link = link->Parent()) {
        const Ref<RigidBody> found = link->GetComponent<RigidBody>();
        if (found && found->IsEnabled() && !found->hasLeft) return found;
    }
    return {};
}

Ref<Object> Collider::HitObject() const {
    const Ref<RigidBody> found = Body();
    return found ? found->Owner() : Owner();
}

const ColliderGeometry& Collider::GetGeometry() {
    if (isStale || measuredVersion != object->TransformVersion()) Measure();
    return geometry;
}

void Collider::Measure() {
    // This must come before `isStale` is cleared, or Body() would hand back the old body.
    body = Body();
    isStale = false;
    isRemeasured = true;
    measuredVersion = object->TransformVersion();

    geometry.solid = ScaledSolid(glm::abs(SteadyScale(*object)));
    if (body) {
        inBody = PoseInBody(*object, center, *body->Owner());
        geometry.current = body->GetPose() * inBody;
    } else {
        geometry.current = {object->ToWorld(center), object->Rotation()};
    }
    // A new collider has no past position. Starting from the current one keeps the swept bounds
    // from stretching to wherever it was before.
    if (isNew) geometry.previous = settled = geometry.current;
    geometry.sweptBounds = geometry.solid.BoundsAt(geometry.current);
    geometry.sweptBounds.Encapsulate(geometry.solid.BoundsAt(geometry.previous));
    geometry.friction = friction;
    geometry.bounce = bounce;
    // Zero stands for something that no push can move: a kinematic body, or none at all. A mass of
    // 4 gives 0.25.
    geometry.inverseMass = body && !body->IsKinematic() ? 1 / body->Mass() : 0;
    geometry.isTrigger = trigger;
}

// Extents are halves. A capsule of radius 0.5 and height 1 under scale (1, 3, 1) gets (0.5, 1.5,
// 0.5); its half height never drops below its radius. The final clamp keeps a flat box from having
// no thickness.
Solid Collider::ScaledSolid(Vec3 scale) const {
    const float across = radius * std::max(scale.x, scale.z);
    const float along = height * scale.y / 2;
    Vec3 extents;
    switch (shape) {
        case ColliderShape::Box: extents = glm::abs(size) * scale / 2.0f; break;
        case ColliderShape::Sphere: extents = Vec3(std::max(across, radius * scale.y)); break;
        case ColliderShape::Capsule: extents = {across, std::max(across, along), across}; break;
        case ColliderShape::Cylinder: extents = {across, along, across}; break;
    }
    return {shape, glm::max(extents, thinnestExtent)};
}

Bounds Collider::WorldBounds() {
    const ColliderGeometry& now = GetGeometry();
    return now.solid.BoundsAt(now.current);
}

Vec3 Collider::ClosestPoint(Vec3 point) {
    const ColliderGeometry& now = GetGeometry();
    const Separation gap = now.solid.SeparationOf(now.current.ToLocal(point));
    // The distance is negative inside, so the clamp to 0 leaves an inner point where it is.
    return point - now.current.rotation * gap.normal * std::max(gap.distance, 0.0f);
}

std::optional<RayHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    const ColliderGeometry& now = GetGeometry();
    const Vec3 direction = Normalized(ray.direction);
    const auto hit = now.solid.Sweep(now.current.ToLocal(ray.origin), glm::conjugate(now.current.rotation) * direction,
                                     maxDistance, 0);
    if (!hit) return std::nullopt;
    // A pose has no scale, so the distance found in local space also holds along the world ray.
    return RayHit{this, ray.origin + direction * hit->distance, now.current.rotation * hit->normal, hit->distance};
}

std::optional<Separation> Collider::PenetrationInto(Collider& other) {
    const ColliderGeometry& own = GetGeometry();
    const ColliderGeometry& theirs = other.GetGeometry();
    return Dynamics::Penetration(own.solid, own.current, theirs.solid, theirs.current);
}

}  // namespace Brennik::Engine
