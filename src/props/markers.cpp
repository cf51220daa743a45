/*
 * Gives the marker components their few reactions: a sound for a hit, a notice when arrows may or
 * may not stick, and the release of a piece from its destroyed target.
 */
#include "props/markers.h"

#include "engine/physics/rigid_body.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(ObjectMaterialType)
REGISTER(GenericDamageableGroup)
REGISTER(ObjectPierceable)
REGISTER(ObjectStabable)
REGISTER(DontDestroyOnDestroy)
REGISTER(TargetDeathZone)

void GenericDamageableGroup::SetDamageableGroup(Ref<IDamageableGroup>) {
    Log::Error("Unsupported operation. DefaultDamageableGroup.DamageableGroup cannot be assigned externally.");
}

void GenericDamageableGroup::TakeDamage(DamageData damage) {
    GameAudio::PlayWeaponMaterialHit(damage.WeaponName, GetMaterialType(), damage.HitPoint);
}

void ObjectStabable::ChangeStabableState(bool state) {
    // Stored before the event goes out, so a listener that asks Stabable() gets the new state.
    stabable = state;
    StabableChangeState(state);
}

void DontDestroyOnDestroy::Survive(bool value) {
    if (value) return;
    // The colliders have been off since OnCreate, and now the piece must collide on its own.
    SetCollidersEnabled(true);
    if (!GetComponent<RigidBody>()) object->AddComponent<RigidBody>();
}

void DontDestroyOnDestroy::SetCollidersEnabled(bool value) {
    for (const Ref<Collider>& collider : GetComponents<Collider>()) collider->SetEnabled(value);
}

}  // namespace Brennik::Tolvik
