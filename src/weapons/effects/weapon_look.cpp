/*
 * Adjusts a weapon's model late in the frame: one component swaps its shape while the weapon can't
 * shoot, the other shifts it back from a floor in front of the barrel.
 */
#include "weapons/effects/weapon_look.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "weapons/shooting/weapon_shooting_limitations.h"

namespace Brennik::Tolvik {

REGISTER(SpentLook)
REGISTER(MuzzleClearance)

void SpentLook::OnCreate() {
    model = GetComponent<Model>();
    loadedShape = model->GetShape();
    limitations = GetInParents<WeaponShootingLimitations>();
}

void SpentLook::OnLateUpdate() { model->SetShape(limitations->CanShoot() ? loadedShape : spentShape); }

void MuzzleClearance::OnLateUpdate() {
    const float length = barrelEnd->LocalPosition().z;
    // Starts a barrel's length behind the muzzle, so the floor is still found when the muzzle is
    // already below it.
    const Ray alongBarrel{barrelEnd->Position() - barrelEnd->Forward() * length, barrelEnd->Forward()};
    const bool isHeld = GetInParents<RigidBody>()->IsKinematic();
    const auto floor = Physics::Raycast(alongBarrel, length + gap, floors, Physics::Triggers::Ignore);
    // With a length of 0.5 and a gap of 0.04, a floor 0.4 along the ray gives 0.14 back.
    object->SetLocalPosition(Axis::Back * (isHeld && floor ? length + gap - floor->distance : 0));
}

}  // namespace Brennik::Tolvik
