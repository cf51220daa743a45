#pragma once

#include "common/weapon_name.h"
#include "engine/scene/template.h"

namespace Brennik::Tolvik {

ENUMERATION(WeaponMode, Single, Automatic)
ENUMERATION(WeaponType, Unspecified = -1, HandGun, Rifle)
/// What a projectile does after a hit.
ENUMERATION(BulletHitMode, Unspecified = -1, DestroyBullet, StabTarget, BounceBullet, InfiniteBounce, PierceTarget)

/// The shove that a shot gives the shooter's own arm.
struct ExplosionForceData {
    float force = 500;
    float radius = 0.5f;

    REFLECT_RECORD(force, radius)
};

/// How far a shot throws the aim up.
struct RecoilAim {
    float strenght = 0;

    REFLECT_RECORD(strenght)
};

/// The kick of the weapon's model.
struct AnimationCurveData {
    float duration = 1;      // a share of the cooldown
    float strenght = 0.15f;  // a share of a right angle
    Curve curve;

    REFLECT_RECORD(duration, strenght, curve)
};

struct Recoil {
    ExplosionForceData forces;
    RecoilAim aim;
    AnimationCurveData visuals;

    REFLECT_RECORD(forces, aim, visuals)
};

/// One weapon in one skin: what goes into the hand, and every number of its shots.
class WeaponItem : public Asset {
public:
    void OnValidate() override;

    Template soundGroup;

    WeaponName weaponName = WeaponName::Revolver;
    WeaponSkin weaponSkin = WeaponSkin::Default;
    Template template_;
    WeaponMode mode = WeaponMode::Single;
    WeaponType weaponType = WeaponType::Unspecified;  // in content, `type` names the class of an asset
    Template projectile;                              // without one it fires rays
    Template weaponParticleEffect;
    Template bulletTraceTemplate;

    float damage = 20;
    float speed = 20;
    float rateOfFire = 0.1f;  // seconds from one shot to the next
    float chargeUpTime = 0;   // 0 for a weapon that doesn't charge
    BulletHitMode bulletHitMode = BulletHitMode::Unspecified;
    BulletHitMode backupBulletHitMode = BulletHitMode::Unspecified;
    float bulletBounceFactor = 0;
    bool bulletBounceReflectFacing = false;
    float bulletLifetime = 3;
    bool bulletAffectedByGravity = false;  // what a bot allows for; the fall itself is the projectile's
    bool useRaycast = false;

    // Multipliers, over the share of a full charge.
    Curve damageChargeUpCurve;
    Curve speedChargeUpCurve;
    Curve forceChargeUpCurve;

    float maxProjectileOffset = 0;
    float maxProjectileAngle = 0;  // degrees, upward from the barrel
    int numberOfProjectilesPerShot = 1;
    float maxProjectileVelocityDifference = 1;

    int clipSize = 0;  // 0 never reloads
    float reloadCooldown = 0;

    float force = 2000;
    float radius = 0.25f;
    Recoil recoil;

    REFLECT(WeaponItem, Asset, soundGroup, weaponName, weaponSkin, template_, mode, weaponType, projectile,
            weaponParticleEffect, bulletTraceTemplate, damage, speed, rateOfFire, chargeUpTime, bulletHitMode,
            backupBulletHitMode, bulletBounceFactor, bulletBounceReflectFacing, bulletLifetime, bulletAffectedByGravity,
            useRaycast, damageChargeUpCurve, speedChargeUpCurve, forceChargeUpCurve, maxProjectileOffset,
            maxProjectileAngle, numberOfProjectilesPerShot, maxProjectileVelocityDifference, clipSize, reloadCooldown,
            force, radius, recoil)
};

}  // namespace Brennik::Tolvik
