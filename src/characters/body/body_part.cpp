/*
 * Routes a hit from the collider it struck to the body that owns it, adding what only the struck
 * part knows.
 */
#include "characters/body/body_part.h"

#include "engine/physics/collider.h"

namespace Brennik::Tolvik {

REGISTER(BodyPart)
REGISTER(UnspecifiedBodyPart)
REGISTER(DamageableIntermediary)

void BodyPart::TakeDamage(DamageData damageData) {
    damageData.DamageMultiplier = damageMultiplier;
    damageData.HitArea = bodyPartType;
    damageData.ExitPoint = GetExitPoint(damageData.HitPoint, damageData.Direction);
    if (body) body->CalculateDamage(damageData);
}

Vec3 BodyPart::GetExitPoint(Vec3 hitPoint, Vec3 direction) const {
    const Ref<Collider> collider = GetComponent<Collider>();
    // For a unit direction, the diagonal of the bounds plus 0.1 starts the ray outside the
    // collider, so casting it backwards finds the far side.
    const float beyond = glm::length(collider->WorldBounds().Size()) + 0.1f;
    const std::optional<RayHit> hit = collider->Raycast({hitPoint + direction * beyond, -direction}, beyond);
    return hit ? hit->point : hitPoint;
}

void DamageableIntermediary::OnCreate() {
    // The group is read once; a group the target is given later does not reach this one.
    iDamageable = iDamageableObject->GetComponent<IDamageable>();
    group = iDamageable->DamageableGroup();
}

}  // namespace Brennik::Tolvik
