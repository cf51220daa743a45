/*
 * Keeps the weapon in a character's hand and turns the anchors that aim it. Equip builds the
 * weapon under weaponAnchor, and later calls go on to it through IWeapon until Unequip destroys
 * it. WeaponInfo stores nothing but the controller and asks it on each call, so a view taken
 * earlier follows a change of weapon.
 */
#include "weapons/weapon_controller.h"
#include "weapons/aim/aim_guide.h"

#include "weapons/toggle_visibility.h"

namespace Brennik::Tolvik {

REGISTER(WeaponController)
REGISTER(WeaponStub)
REGISTER(LeftHandAimTarget)

template <class T>
T WeaponInfo::Ask(T (IWeapon::*getter)() const) const {
    // T comes from the getter's return type, so one body serves numbers, vectors and references.
    // An empty hand gets T{}, such as 0 for the shots.
    return controller->currentWeapon ? (*controller->currentWeapon.*getter)() : T{};
}

Ref<WeaponShootingLimitations> WeaponInfo::DebugWeaponShootLimitations() const { return Ask(&IWeapon::Limitations); }
Ref<Object> WeaponInfo::AnchorTransform() const { return controller->weaponAnchor; }
float WeaponInfo::RemainingCooldown() const { return Ask(&IWeapon::RemainingCooldown); }
float WeaponInfo::RemainingChargeupTime() const { return Ask(&IWeapon::RemainingChargeupTime); }
float WeaponInfo::CurrentChargeupTime() const { return Ask(&IWeapon::CurrentChargeupTime); }
int WeaponInfo::Shots() const { return Ask(&IWeapon::Shots); }
int WeaponInfo::ActiveProjectiles() const { return Ask(&IWeapon::ActiveProjectiles); }
Ref<Object> WeaponInfo::BarrelEndTransform() const { return Ask(&IWeapon::BarrelEndTransform); }
Vec3 WeaponInfo::BarrelEndPosition() const { return Ask(&IWeapon::BarrelEndPosition); }
Ref<WeaponItem> WeaponInfo::WeaponData() const { return controller->currentWeaponData; }

Vec3 WeaponInfo::ShoulderAnchorPosition() const {
    return controller->rotationAnchorY ? controller->rotationAnchorY->Position() : Vec3();
}

Vec3 WeaponInfo::ShoulderAnchorForward() const {
    return controller->rotationAnchorY ? controller->rotationAnchorY->Forward() : Vec3();
}

void WeaponController::Equip(int ownerId, Ref<WeaponItem> item) {
    // The old weapon goes first, since the assignment below would drop the reference needed to
    // destroy it.
    Unequip();
    currentWeapon = Instantiate<IWeapon>(item->template_, weaponAnchor);
    currentWeaponData = item;
    // The weapon must already hang from the anchor here, because it records its parent as the
    // place to return to after a drop.
    currentWeapon->Initialize(ownerId, item);
    // Replaces the frame that was set before, so the new weapon starts out facing the character's
    // way.
    if (weaponAnchorPoseControllable) weaponAnchorPoseControllable->SetFrameRotation(LookRotation(object->Forward()));
}

void WeaponController::Unequip() {
    if (currentWeapon) {
        currentWeapon->CleanUp();
        currentWeapon->Destroy();
    }
    // Both are emptied together, because Fire tests only the weapon before it reads the data's
    // mode.
    currentWeapon = {};
    currentWeaponData = {};
}

bool WeaponController::CanShoot() const {
    const Ref<WeaponShootingLimitations> limitations = GetInfo().DebugWeaponShootLimitations();
    // An empty hand has no limitations, and so can't shoot.
    return limitations && limitations->CanShoot();
}

void WeaponController::SetRotationAnchorX(float angle) {
    // Replaces the local rotation, so repeated calls with the same angle don't add up.
    if (rotationAnchorX) rotationAnchorX->SetLocalRotation(AngleAxis(angle, Axis::Right));
}

void WeaponController::SetRotationAnchorY(float angle) {
    if (rotationAnchorY) rotationAnchorY->SetLocalRotation(AngleAxis(angle, Axis::Up));
}

void WeaponController::AddRotationAnchorY(float angle) {
    // Multiplying from the left turns the shoulder about the world's up axis, on top of its
    // present rotation: two calls with 10 turn it by 20.
    if (rotationAnchorY) rotationAnchorY->SetRotation(AngleAxis(angle, Axis::Up) * rotationAnchorY->Rotation());
}

void WeaponController::SetShoulderRotation(Quat rotation) {
    if (rotationAnchorY) rotationAnchorY->SetRotation(rotation);
}

void WeaponController::Constrain(float deltaAngleDegrees) {
    // This adds up from call to call as well, until ConstrainRotation or SetWeaponRotation sets
    // the rotation outright.
    weaponAnchor->SetRotation(AngleAxis(deltaAngleDegrees, Axis::Up) * weaponAnchor->Rotation());
}

void WeaponController::ConstrainRotation(Quat xAxisRotation) {
    const Quat frame =
        weaponAnchorPoseControllable ? weaponAnchorPoseControllable->FrameRotation() : LookRotation(object->Forward());
    // With the frame on the left, the aim's rotation works in the frame's own axes, so it tilts
    // the weapon about the frame's right and not the world's.
    weaponAnchor->SetRotation(frame * xAxisRotation);
}

void WeaponController::DropWeapon(ForceDirection forceDirection) {
    // A dropped weapon has left the anchor without children, which stops a second drop.
    // currentWeapon stays set, so that ResetWeapon can still bring the weapon back.
    if (!currentWeapon || weaponAnchor->ChildCount() == 0) return;
    for (const Ref<Object>& child : weaponAnchor->Children()) child->SetParent({}, Keep::World);
    currentWeapon->Drop(forceDirection);
}

void WeaponController::ResetWeapon() {
    if (currentWeapon) currentWeapon->ResetWeapon();
}

void WeaponController::HideAimGuide() {
    const Ref<AimGuide> guide = currentWeapon ? currentWeapon->GetAimGuide() : nullptr;
    if (guide) guide->Owner()->SetActive(false);
}

void WeaponController::BulletLimit(int value) {
    if (currentWeapon) currentWeapon->BulletLimit(value);
}

void WeaponController::Confetti(bool value) {
    if (currentWeapon) currentWeapon->Confetti(value);
}

void WeaponController::SetWeaponVisibility(bool value) {
    // The search starts at the anchor, so it doesn't reach a weapon that has been dropped.
    if (const auto toggle = weaponAnchor->GetInChildren<IToggleVisibility>()) toggle->SetVisibility(value);
}

}  // namespace Brennik::Tolvik
