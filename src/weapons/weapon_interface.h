#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class AimGuide;
class WeaponItem;
class WeaponShootingLimitations;

/// Which way a dropped weapon is thrown.
ENUMERATION(ForceDirection, LocalForward, GlobalForward, GlobalBack)

/// A weapon, as the hand that holds it sees it.
class IWeapon {
public:
    virtual ~IWeapon() = default;

    virtual Ref<WeaponShootingLimitations> Limitations() const = 0;
    virtual float RemainingCooldown() const = 0;
    virtual int ActiveProjectiles() const = 0;
    virtual int Shots() const = 0;
    virtual void BulletLimit(int value) = 0;
    virtual Vec3 BarrelEndPosition() const = 0;
    virtual Ref<Object> BarrelEndTransform() const = 0;
    virtual Ref<AimGuide> GetAimGuide() const = 0;
    virtual Ref<Object> Transform() const = 0;
    virtual bool IsChargingUp() const = 0;
    /// Negative once it is fully charged.
    virtual float RemainingChargeupTime() const = 0;
    virtual float CurrentChargeupTime() const = 0;
    /// A winner's weapon fires confetti in place of its muzzle flash.
    virtual void Confetti(bool value) = 0;
    virtual void Initialize(int ownerId, Ref<WeaponItem> item) = 0;
    virtual void Drop(ForceDirection forceDirection) = 0;
    /// False when it may not fire yet, or any more.
    virtual bool Shoot() = 0;
    virtual void BeginChargeup() = 0;
    /// Fires the charge, or lets it go when no shot is allowed.
    virtual void EndChargeup() = 0;
    /// Puts it back in the hand, as good as new.
    virtual void ResetWeapon() = 0;
    virtual void Destroy() = 0;
    /// Removes its shots from the air.
    virtual void CleanUp() = 0;
};

/// The weapon that does nothing.
class WeaponStub : public Component, public IWeapon {
public:
    Ref<WeaponShootingLimitations> Limitations() const override { return {}; }
    float RemainingCooldown() const override { return 0; }
    int ActiveProjectiles() const override { return 0; }
    int Shots() const override { return 0; }
    void BulletLimit(int) override {}
    Vec3 BarrelEndPosition() const override { return {}; }
    Ref<Object> BarrelEndTransform() const override { return Owner(); }
    Ref<AimGuide> GetAimGuide() const override { return {}; }
    Ref<Object> Transform() const override { return Owner(); }
    bool IsChargingUp() const override { return false; }
    float RemainingChargeupTime() const override { return 0; }
    float CurrentChargeupTime() const override { return 0; }
    void Confetti(bool) override {}
    void Initialize(int, Ref<WeaponItem>) override {}
    void Drop(ForceDirection) override {}
    bool Shoot() override { return false; }
    void BeginChargeup() override {}
    void EndChargeup() override {}
    void ResetWeapon() override {}
    void Destroy() override { Engine::Destroy(Owner()); }
    void CleanUp() override {}
};

}  // namespace Brennik::Tolvik
