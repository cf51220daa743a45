#pragma once

#include "common/hit_area.h"
#include "common/weapon_name.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Brennik::Tolvik {

/// Whether a hit counts towards a mission's goals.
ENUMERATION(HitType, Valid, Invalid)

/// One hit: the weapon starts it, each shot completes its own copy on contact, and whatever is hit takes it.
struct DamageData {
    DamageData() = default;
    DamageData(int ownerId, float damage, float speed, float force, float radius, Tolvik::WeaponName weaponName,
               Tolvik::WeaponSkin weaponSkin)
        : Damage(damage),
          Speed(speed),
          WeaponName(weaponName),
          WeaponSkin(weaponSkin),
          Force(force),
          Radius(radius),
          OwnerId(ownerId) {}

    float Damage = 0;  // before the area's multiplier
    float Speed = 0;   // at launch, in units a second
    Tolvik::WeaponName WeaponName{};
    Tolvik::WeaponSkin WeaponSkin{};
    Vec3 Direction{0};
    Vec3 HitPoint{0};
    Vec3 HitNormal{0};
    Vec3 ExitPoint{0};
    Tolvik::HitArea HitArea = Tolvik::HitArea::Unspecified;
    Tolvik::HitType HitType = Tolvik::HitType::Valid;
    float DamageMultiplier = 1;
    int Points = 0;
    float Force = 0;
    float Radius = 0;  // of the force
    int OwnerId = 0;
    bool IsPrimary = false;      // the one bullet of a volley that adds to the hit counters
    float SpawnedTimeStamp = 0;  // game time
};

namespace DamageCalculator {
constexpr float Calculate(float incomingDamage, float bodyPartMultiplier) {
    return incomingDamage * bodyPartMultiplier;
}
}  // namespace DamageCalculator

/// The owner of a set of damageables, such as a body or a prop. One shot damages each group at most once.
class IDamageableGroup {
public:
    virtual ~IDamageableGroup() = default;
    virtual void CalculateDamage(DamageData damageData) = 0;
};

/// Anything that a shot can hurt.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual Ref<IDamageableGroup> DamageableGroup() const = 0;
    virtual void SetDamageableGroup(Ref<IDamageableGroup> group) = 0;
    virtual void TakeDamage(DamageData damageData) = 0;
};

}  // namespace Brennik::Tolvik
