#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class WeaponItem;

ENUMERATION(ShotCheck, Fired, FiredAndReloading, CoolingDown, OutOfBullets)

/// Decides whether a weapon may fire: its cooldown, its clip and a mission's limit on shots.
class WeaponShootingLimitations : public Component {
public:
    /// Takes over the item's timings, with a full clip.
    void Load(const WeaponItem& item);
    /// Counts a shot and starts its cooldown, if one may go.
    ShotCheck Check();
    bool CanShoot() const { return remainingCooldown <= 0 && !IsAtLimit(); }
    /// Keeps the bullet limit.
    void Reset();

    float RateOfFireCooldownTime() const { return rateOfFireCooldownTime; }
    float ReloadCooldownTime() const { return reloadCooldownTime; }
    float RemainingCooldown() const { return remainingCooldown; }
    int Shots() const { return shots; }
    int BulletsInClip() const { return bulletsInClip; }
    /// 0 or less for no limit.
    int BulletLimit() const { return bulletLimit; }
    void SetBulletLimit(int value) { bulletLimit = value; }

private:
    bool IsAtLimit() const { return bulletLimit > 0 && shots >= bulletLimit; }
    Routine CooldownCountdown(float cooldownTime);

    float rateOfFireCooldownTime = 0;
    float reloadCooldownTime = 0;
    int bulletLimit = 0;
    int clipSize = 0;
    int shots = 0;
    float remainingCooldown = 0;
    int bulletsInClip = 0;
};

}  // namespace Brennik::Tolvik
