/*
 * Copies a weapon item's projectile numbers into the record that a shot carries, and lines the
 * barrel end up again when a weapon is taken in hand or let go.
 */
#include "weapons/shooting/shoot_module.h"

namespace Brennik::Tolvik {

ProjectileData ProjectileData::Of(const WeaponItem& item) {
    return {.lifetime = item.bulletLifetime,
            .bounceFactor = item.bulletBounceFactor,
            .bounceReflectFacing = item.bulletBounceReflectFacing,
            .offset = item.maxProjectileOffset,
            .angle = item.maxProjectileAngle,
            .numberOfProjectiles = item.numberOfProjectilesPerShot,
            .maxProjectileVelocityDifference = item.maxProjectileVelocityDifference,
            .bulletHitMode = item.bulletHitMode,
            .backupBulletHitMode = item.backupBulletHitMode,
            .useRaycast = item.useRaycast};
}

void IShootModule::SetAttachedToHand(bool value) {
    attachedToHand = value;
    // Done for both values, so a barrel end that was turned on its own follows the weapon again.
    barrelEnd->SetRotation(weapon->Rotation());
}

}  // namespace Brennik::Tolvik
