/*
 * Eases three stored rotations per character along a chain: the root goes towards the stored
 * shoulder, the shoulder towards the stored weapon, and the weapon towards the flattened direction
 * to the other character's aim position. The links are worked from the root up, so a turn of the
 * weapon reaches the shoulder one update later and the root two updates later. The barrel end
 * keeps no stored state and is corrected from its live transform.
 */
#include "characters/character_facing_controller.h"

#include "characters/character.h"
#include "framework/values/flat.h"

namespace Brennik::Tolvik {
namespace {

float Factor(RotationMode mode, float smooth) { return mode == RotationMode::TowardsTarget ? 1 : smooth; }

}  // namespace

void CharacterFacingController::Reset() {
    for (const Ref<Character>& character : {First, Second}) {
        character->ResetRotation();
        character->ResetShoulderRotation();
    }
    first.weapon = first.shoulder = first.root = LookRotation(Axis::Right);
    second.weapon = second.shoulder = second.root = LookRotation(Axis::Left);
}

void CharacterFacingController::Update() {
    if (!First || !Second) return;
    Turn(*First, first, Second->AimPosition());
    Turn(*Second, second, First->AimPosition());
}

void CharacterFacingController::Turn(Character& character, Facing& facing, Vec3 target) const {
    const CharacterInfo& info = character.GetInfo();
    if (RootMode != RotationMode::None) {
        facing.root = Slerp(facing.root, facing.shoulder, Factor(RootMode, 0.5f));
        character.SetRotation(facing.root);
    }
    if (ShoulderMode != RotationMode::None) {
        facing.shoulder = Slerp(facing.shoulder, facing.weapon, Factor(ShoulderMode, 0.8f));
        character.SetShoulderRotation(facing.shoulder);
    }
    if (WeaponMode != RotationMode::None) {
        const Vec3 way = Flat(target - info.Weapon.AnchorPosition());
        // The share of the turn grows with distance: with the target 10 units away the smooth mode
        // covers half of the remaining angle, and at 20 units all of it.
        facing.weapon = Slerp(facing.weapon, LookRotation(way), Factor(WeaponMode, glm::length(way) * 0.05f));
        character.SetWeaponRotation(facing.weapon * info.Aim.CurrentAngleQuaternion());
    }
    if (BarrelEndMode != RotationMode::None) {
        const Ref<Object> barrel = info.Weapon.BarrelEndTransform();
        // Measuring from the target to the barrel about Down gives the same sign as from the
        // barrel to the target about Up, which is the axis of the turn below.
        const float angle = SignedAngle(Flat(target - barrel->Position()), Flat(barrel->Forward()), Axis::Down);
        barrel->SetLocalRotation(barrel->LocalRotation() * AngleAxis(angle, Axis::Up));
    }
}

}  // namespace Brennik::Tolvik
