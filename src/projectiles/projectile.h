#pragma once

#include "projectiles/abstract_projectile.h"
#include "props/markers.h"

namespace Brennik::Tolvik {

class Wounds;

/// Sits on the trigger at an arrow's tip, since only a hit with the tip sticks.
class ArrowTriggerHit : public Component, public IPhysicsListener {
public:
    void OnOverlapBegin(Ref<Collider>) override { PrimaryColliderHit(); }

    Event<> PrimaryColliderHit;
};

/// A bullet or an arrow: it points along its flight, and on a hit breaks, sticks, bounces or flies through.
class Projectile : public AbstractProjectile {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnGizmosSelected() override;

private:
    void OnInitiate() override;
    bool OnHitIDamageable(Ref<Collider> collider) override { return TriggerCollision(collider, std::nullopt); }
    bool OnHitSoftbody(const JellyCollisionData& collision) override;
    void AfterHit(Ref<Collider> other) override;

    // Finding the hit
    void RaycastForCollision();
    bool TriggerCollision(Ref<Collider> other, std::optional<RayHit> hit);
    RayHit ComputeCollisionHitData(Ref<Collider> other) const;
    void ResolveCollision(Collider& other);
    bool Pierces(Ref<Collider> other) const;
    bool IsBehindCover(Vec3 point) const;
    void PrimaryColliderHit() { primaryColliderhit = true; }

    // What follows it
    void InvokeSecondaryHitMode();
    void StabTarget();
    void Stick();
    void Unstick(bool);
    void LodgeInJelly();
    Routine OnStabTargetSoftBodyHit();
    void InfiniteBounce();
    void ModifyDamageDataBasedOnVelocity();
    void PierceTarget(Ref<Collider> other);

    float projectileMinimumVelocity = 5;  // at which an endless bounce gives up
    LayerMask layerMask{768};             // of the swept ray
    // The grid of rays that finds the exact hit: its rings, their spacing, and how far back they start.
    int numberOfRaycastLayers = 0;
    float distanceBetweenRays = 0;
    Vec3 rayPointOfOrigin;
    Ref<Object> lodgedModel;  // what stays in a soft body that it stabs, optional

    std::vector<Vec3> raysOnHit;
    float minimumExtent = 0;
    Vec3 previousPosition;
    Ref<Collider> lastHitCollider;  // which the swept ray, a step behind, must not find again
    float bounceFactor = 0;
    int hits = 0;
    bool hasHitOnce = false;
    bool hasHitActor = false;
    bool primaryColliderhit = false;
    bool isStuck = false;
    Ref<Wounds> hitWounds;
    Ref<ArrowTriggerHit> arrowTriggerHit;
    Ref<IStabable> hitObjectStabable;
    Ref<Object> stabBulletHitParent;

    REFLECT(Projectile, AbstractProjectile, projectileMinimumVelocity, layerMask, numberOfRaycastLayers,
            distanceBetweenRays, rayPointOfOrigin, lodgedModel)
};

}  // namespace Brennik::Tolvik
