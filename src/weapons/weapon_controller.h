#pragma once

#include "stage/pose/pose_controllable.h"
#include "weapons/definitions/weapon_item.h"
#include "weapons/shooting/weapon_shooting_limitations.h"
#include "weapons/weapon_interface.h"

namespace Brennik::Tolvik {

class WeaponController;

/// A live, read-only view of whatever a character holds. An empty hand answers zero and none.
class WeaponInfo {
public:
    WeaponInfo() = default;
    explicit WeaponInfo(Ref<const WeaponController> controller) : controller(controller) {}

    Ref<WeaponShootingLimitations> DebugWeaponShootLimitations() const;
    Vec3 AnchorPosition() const { return AnchorTransform()->Position(); }
    Vec3 AnchorForward() const { return AnchorTransform()->Forward(); }
    Ref<Object> AnchorTransform() const;
    float RemainingCooldown() const;
    float RemainingChargeupTime() const;
    float CurrentChargeupTime() const;
    int Shots() const;
    int ActiveProjectiles() const;
    Ref<Object> BarrelEndTransform() const;
    Vec3 BarrelEndPosition() const;
    Vec3 ShoulderAnchorPosition() const;
    Vec3 ShoulderAnchorForward() const;
    Ref<WeaponItem> WeaponData() const;

private:
    template <class T>
    T Ask(T (IWeapon::*getter)() const) const;

    Ref<const WeaponController> controller;
};

/// A character's weapon arm: equips a weapon, passes the trigger on to it and turns it by the aim.
class WeaponController : public Component {
public:
    void Equip(int ownerId, Ref<WeaponItem> item);
    void Unequip();
    Ref<IWeapon> CurrentWeapon() const { return currentWeapon; }
    Ref<WeaponItem> CurrentWeaponData() const { return currentWeaponData; }
    WeaponInfo GetInfo() const { return WeaponInfo(this); }
    Ref<IPoseControllable> GetPoseControllable() const { return weaponAnchorPoseControllable; }

    bool SingleFire() { return Fire(WeaponMode::Single); }
    bool AutomaticFire() { return Fire(WeaponMode::Automatic); }
    bool RequiresChargeup() const { return currentWeaponData && currentWeaponData->chargeUpTime > 0; }
    void BeginChargeup() { currentWeapon->BeginChargeup(); }
    bool HasBegunChargeup() const { return currentWeapon && currentWeapon->IsChargingUp(); }
    void EndChargeup() { currentWeapon->EndChargeup(); }
    bool CanShoot() const;

    // Angles are in degrees.
    void SetRotationAnchorX(float angle);
    void SetRotationAnchorY(float angle);
    void AddRotationAnchorY(float angle);
    void SetShoulderRotation(Quat rotation);
    /// Turns the weapon about the world's up axis.
    void Constrain(float deltaAngleDegrees);
    /// Points the weapon where the pose system faces it, raised by the aim.
    void ConstrainRotation(Quat xAxisRotation);
    void SetWeaponRotation(Quat rotation) { weaponAnchor->SetRotation(rotation); }

    /// Does nothing when the weapon has already left the hand.
    void DropWeapon(ForceDirection forceDirection);
    void ResetWeapon();
    /// Until the weapon is reset.
    void HideAimGuide();
    void BulletLimit(int value);
    void Confetti(bool value);
    void SetWeaponVisibility(bool value);

private:
    friend class WeaponInfo;

    bool Fire(WeaponMode mode) { return currentWeapon && currentWeaponData->mode == mode && currentWeapon->Shoot(); }

    Ref<Object> rotationAnchorX;  // the arm joint, optional
    Ref<Object> rotationAnchorY;  // the shoulder, optional
    Ref<Object> weaponAnchor;     // it must have no other children
    Ref<PoseControllable> weaponAnchorPoseControllable;

    Ref<IWeapon> currentWeapon;
    Ref<WeaponItem> currentWeaponData;

    REFLECT(WeaponController, Component, rotationAnchorX, rotationAnchorY, weaponAnchor, weaponAnchorPoseControllable)
};

/// Marks where the hand grips a weapon.
class LeftHandAimTarget : public Component {
public:
    Vec3 LocalPosition() const { return object->LocalPosition(); }
};

}  // namespace Brennik::Tolvik
