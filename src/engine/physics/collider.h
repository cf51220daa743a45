#pragma once

#include "engine/physics/geometry.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {

namespace Dynamics {
class Body;
}
class RigidBody;

/// Where a ray met a collider.
struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// A shape that things bump into or, as a trigger, pass through and are reported. It follows its object's transform
/// and scale, and is part of the nearest rigid body at or above it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value) { Change(trigger, value); }
    ColliderShape GetShape() const { return shape; }
    void SetShape(ColliderShape value) { Change(shape, value); }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Change(center, value); }
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Change(size, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }

    /// None for a fixed piece of the level.
    Ref<RigidBody> Body() const;
    /// The object that a hit on it is a hit on: its body's, or else its own.
    Ref<Object> HitObject() const;

    const ColliderGeometry& GetGeometry();
    Bounds WorldBounds();
    /// The point itself when it lies inside.
    Vec3 ClosestPoint(Vec3 point);
    /// A ray that starts inside misses.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance);
    /// The shortest way for this collider out of the other, with a negative distance. None if they are apart.
    std::optional<Separation> PenetrationInto(Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { isStale = true; }

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    template <class T>
    void Change(T& field, const T& value) {
        field = value;
        isStale = true;
    }
    void Measure();
    Solid ScaledSolid(Vec3 scale) const;

    ColliderShape shape = ColliderShape::Box;
    Vec3 center;
    Vec3 size{1};         // of a box
    float radius = 0.5f;  // of the round shapes
    float height = 1;     // of a capsule or a cylinder, from end to end along y
    bool trigger = false;
    float friction = 0.6f;  // a contact takes the mean of the two
    float bounce = 0;       // a contact takes the greater

    ColliderGeometry geometry;
    Ref<RigidBody> body;
    Pose inBody;
    Pose settled;  // where the last step left it
    bool isStale = true;
    bool isNew = true;
    bool isRemeasured = true;  // since the solver was last told
    uint32_t measuredVersion = 0;
    Layer solverLayer;
    std::unique_ptr<Dynamics::Body> ownBody;  // while it is solid and has no rigid body

    REFLECT(Collider, Component, shape, center, size, radius, height, trigger, friction, bounce)
};

/// The start or the end of a touch between two solid colliders, as one of them sees it.
struct Collision {
    Ref<Collider> collider;  // the other one
    Ref<Collider> ownCollider;
    Vec3 point;
    Vec3 normal;            // away from the other one
    Vec3 relativeVelocity;  // of the other one, before they met
    float impulse = 0;
};

/// A component that hears, after each step, what the colliders on its object or of its rigid body have met.
/// Overlaps need a trigger on one side and a rigid body on one side.
class IPhysicsListener {
public:
    virtual ~IPhysicsListener() = default;

    virtual void OnContactBegin(const Collision&) {}
    virtual void OnContactEnd(const Collision&) {}
    virtual void OnOverlapBegin(Ref<Collider> /*other*/) {}
    virtual void OnOverlapStay(Ref<Collider> /*other*/) {}
    /// Not when either has been switched off or destroyed.
    virtual void OnOverlapEnd(Ref<Collider> /*other*/) {}
};

}  // namespace Brennik::Engine
