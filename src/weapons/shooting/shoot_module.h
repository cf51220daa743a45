#pragma once

#include "common/damage.h"
#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

/// How the projectiles of one shot behave.
struct ProjectileData {
    static ProjectileData Of(const WeaponItem& item);

    float lifetime = 0;
    float bounceFactor = 0;
    bool bounceReflectFacing = false;
    float offset = 0;
    float angle = 0;
    int numberOfProjectiles = 0;
    float maxProjectileVelocityDifference = 1;
    BulletHitMode bulletHitMode = BulletHitMode::Unspecified;
    BulletHitMode backupBulletHitMode = BulletHitMode::Unspecified;
    bool useRaycast = false;
};

/// What turns a pulled trigger into projectiles or rays.
class IShootModule {
public:
    IShootModule(Ref<Object> weapon, Ref<Object> barrelEnd) : weapon(weapon), barrelEnd(barrelEnd) {}
    virtual ~IShootModule() = default;

    virtual void Shoot(const ProjectileData& projectileData, DamageData damageData) = 0;
    virtual int ActiveProjectiles() const { return 0; }
    /// Removes whatever is still in flight.
    virtual void CleanUp() {}

    bool AttachedToHand() const { return attachedToHand; }
    /// Also lines the barrel end up with the weapon.
    void SetAttachedToHand(bool value);

protected:
    Ref<Object> weapon;
    Ref<Object> barrelEnd;

private:
    bool attachedToHand = true;
};

}  // namespace Brennik::Tolvik
