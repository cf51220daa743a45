/*
 * Gates the trigger with one countdown, a clip and a shot counter. Check books a shot and starts
 * CooldownCountdown, which refills an empty clip when it ends. Load has to come first, as it
 * supplies the times and the clip size.
 */
#include "weapons/shooting/weapon_shooting_limitations.h"

#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

REGISTER(WeaponShootingLimitations)

void WeaponShootingLimitations::Load(const WeaponItem& item) {
    rateOfFireCooldownTime = item.rateOfFire;
    reloadCooldownTime = item.reloadCooldown;
    bulletsInClip = clipSize = item.clipSize;
}

ShotCheck WeaponShootingLimitations::Check() {
    // Tested before the limit, so the last allowed shot is followed by CoolingDown first and by
    // OutOfBullets later.
    if (remainingCooldown > 0) return ShotCheck::CoolingDown;
    if (IsAtLimit()) return ShotCheck::OutOfBullets;

    ++shots;
    bulletsInClip = std::max(bulletsInClip - 1, 0);
    // A clipSize of 0 means no clip and no reload; with 2, the second shot reloads.
    const bool mustReload = clipSize != 0 && bulletsInClip == 0;
    Start(CooldownCountdown(mustReload ? reloadCooldownTime : rateOfFireCooldownTime));
    return mustReload ? ShotCheck::FiredAndReloading : ShotCheck::Fired;
}

// It ends in the very step that reaches 0, so that the next shot never finds an empty clip or a second countdown.
Routine WeaponShootingLimitations::CooldownCountdown(float cooldownTime) {
    remainingCooldown = cooldownTime;
    while ((remainingCooldown = std::max(remainingCooldown - Time::Delta(), 0.0f)) > 0) co_await NextFrame();
    if (bulletsInClip == 0) bulletsInClip = clipSize;
}

void WeaponShootingLimitations::Reset() {
    // A countdown left running could also eat into the cooldown of a shot fired right after the
    // reset.
    StopAllRoutines();
    shots = 0;
    remainingCooldown = 0;
    bulletsInClip = clipSize;
}

}  // namespace Brennik::Tolvik
