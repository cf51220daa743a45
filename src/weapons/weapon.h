/*
 * Holds a weapon's parts and state, and answers what its holder asks about them. Cooldown and
 * shots are passed on from the limitations, which exist only after Initialize. The charge rests on
 * a single optional timestamp, from which IsChargingUp and both charge times are worked out, so
 * they can't contradict each other.
 */
#pragma once

#include "engine/physics/collider.h"
#include "platform/audio/game_audio.h"
#include "weapons/effects/weapon_recoil_animation.h"
#include "weapons/shooting/shoot_module.h"
#include "weapons/shooting/weapon_shooting_limitations.h"
#include "weapons/weapon_interface.h"

namespace Brennik::Tolvik {

class BulletTraces;
class IWeaponAnimator;
class WeaponParticleEffect;

/// A weapon in a hand or on the floor: it fires and charges by its item's numbers, with the sound and the show.
class Weapon : public Component, public IWeapon {
public:
    void OnValidate() override;
    void OnUpdate() override;

    void Initialize(int ownerId, Ref<WeaponItem> item) override;
    bool Shoot() override { return Shoot(1, 1, 1); }
    // Returns false when the limitations refuse; then nothing is fired, played or shown.
    bool Shoot(float damageMultiplier, float speedMultiplier, float forceMultiplier);
    void BeginChargeup() override;
    void EndChargeup() override;
    void Drop(ForceDirection forceDirection) override;
    void ResetWeapon() override;
    void CleanUp() override;
    void Destroy() override;
    void Confetti(bool value) override;
    void BulletLimit(int value) override { shootingLimitations->SetBulletLimit(value); }
    void CollideWithEverything(bool value);
    // The layer lasts until the next CollideWithEverything, which Drop, CleanUp and ResetWeapon
    // call.
    void SetCollisionLayer(Layer layer);

    Ref<WeaponShootingLimitations> Limitations() const override { return shootingLimitations; }
    float RemainingCooldown() const override { return shootingLimitations->RemainingCooldown(); }
    int Shots() const override { return shootingLimitations->Shots(); }
    int ActiveProjectiles() const override { return shootModule ? shootModule->ActiveProjectiles() : 0; }
    Vec3 BarrelEndPosition() const override { return barrelEnd->Position(); }
    Ref<Object> BarrelEndTransform() const override { return barrelEnd; }
    Ref<AimGuide> GetAimGuide() const override { return aimGuide; }
    Ref<Object> Transform() const override { return Owner(); }
    // Still false while ChargeUp waits for the cooldown to end.
    bool IsChargingUp() const override { return chargeupTimestamp.has_value(); }
    float CurrentChargeupTime() const override { return IsChargingUp() ? Time::Now() - *chargeupTimestamp : 0; }
    // Goes below 0 when the charge is held too long: a chargeUpTime of 2 held for 3 gives -1. It
    // is also 0 without a charge, so 0 alone doesn't mean fully charged.
    float RemainingChargeupTime() const override {
        return IsChargingUp() ? data->chargeUpTime - CurrentChargeupTime() : 0;
    }

private:
    void FindParts();
    void AttachParticleEffect();
    void ShowShot(bool isReloading);
    void ShowAimGuide(bool value);
    Vec3 ThrowImpulse(ForceDirection forceDirection) const;
    Routine ChargeUp();
    void StopCharging();

    Ref<Object> barrelEnd;      // its forward is the firing direction
    Ref<Object> meshContainer;  // what kicks on recoil, optional

    Ref<WeaponItem> data;
    int ownerId = 0;
    Ref<Object> parentTransform;
    // Null until Initialize, which also decides its kind.
    std::unique_ptr<IShootModule> shootModule;
    Ref<WeaponShootingLimitations> shootingLimitations;

    Ref<RigidBody> body;
    std::vector<Ref<Collider>> colliders;
    // What the colliders return to after a drop.
    Layer layerDefault;

    // Borrowed from a pool, so it must be returned and not destroyed.
    Ref<WeaponParticleEffect> weaponParticleEffect;
    std::optional<WeaponRecoilAnimation> recoilAnimation;
    Ref<BulletTraces> bulletTraces;
    Ref<IWeaponAnimator> animator;
    Ref<AimGuide> aimGuide;

    RoutineHandle chargeUpRoutine;
    std::optional<float> chargeupTimestamp;
    // Both loops are kept so that StopCharging can end them.
    PlaySoundResult chargeUpSoundResult;
    PlaySoundResult chargeUpMaxSoundResult;

    // Just these two are reflected; FindParts looks up the other parts in code.
    REFLECT(Weapon, Component, barrelEnd, meshContainer)
};

}  // namespace Brennik::Tolvik
