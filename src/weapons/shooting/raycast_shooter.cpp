/*
 * Settles a shot at once with a single ray. Aim picks its origin and direction, and Shoot walks
 * the hits, deals the damage and rebuilds the trace that GetBulletTracePositions hands out until
 * the next shot.
 */
#include "weapons/shooting/raycast_shooter.h"

#include "engine/physics/physics.h"

namespace Brennik::Tolvik {
namespace {

constexpr float maxDistance = 50;
constexpr int maxHits = 25;

}  // namespace

RaycastShooter::RaycastShooter(Ref<Object> weapon, Ref<Object> barrelEnd)
    : IShootModule(weapon, barrelEnd), layer(LayerMask::Of({"Damageable"})) {}

Ray RaycastShooter::Aim() const {
    Vec3 origin = barrelEnd->Position();
    if (!AttachedToHand()) return {origin, barrelEnd->Forward()};

    // The hand is off to one side, but the fight is in the holder's plane.
    origin.z = weapon->Root()->Position().z;
    return {origin, weapon->Forward()};
}

void RaycastShooter::Shoot(const ProjectileData& projectileData, DamageData damageData) {
    const Ray ray = Aim();
    Vec3 end = ray.At(maxDistance);
    bulletTrace = {barrelEnd->Position()};
    damagedObjects.clear();

    std::array<RayHit, maxHits> hits;
    // The hits must come nearest first, because the first one without an IDamageable ends the ray
    // there.
    for (const RayHit& hit : Physics::RaycastAll(ray, maxDistance, hits, layer)) {
        const Ref<IDamageable> victim = hit.collider->HitObject()->GetComponent<IDamageable>();
        if (!victim) {
            end = hit.point;
            break;
        }
        // However many hits share a group, it takes damage once per shot.
        if (std::ranges::count(damagedObjects, victim->DamageableGroup()) == 0) {
            damageData.HitPoint = hit.point;
            damageData.Direction = ray.direction;
            victim->TakeDamage(damageData);
            // Tested before the push below, so it holds for the first victim only.
            if (damagedObjects.empty()) bulletTrace.push_back(hit.point);
            damagedObjects.push_back(victim->DamageableGroup());
        }
        if (projectileData.bulletHitMode != BulletHitMode::StabTarget) break;
    }
    bulletTrace.push_back(end);
}

}  // namespace Brennik::Tolvik
