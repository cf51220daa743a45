/*
 * Drives a rigid body, its renderers and a set of actions through a round. Creation applies the
 * pinned and hidden settings, activation lifts both, and the reset step registered at start puts
 * them back. Damage, collisions and ticks go on to the action player.
 */
#include "modes/duel/arena/props/arena_prop.h"

#include "engine/physics/rigid_body.h"

namespace Brennik::Tolvik {

REGISTER(ArenaProp)

void ArenaProp::OnValidate() {
    DamageableProp::OnValidate();
    if (!GetComponent<RigidBody>()) throw ContentError("an ArenaProp needs a RigidBody on its object");
}

void ArenaProp::OnCreate() {
    DamageableProp::OnCreate();
    rigidbody = GetComponent<RigidBody>();
    renderers = GetAllInChildren<Renderer>();
    if (!visibilityState) SetVisibility(false);
    rigidbody->SetKinematic(pinState);
}

void ArenaProp::OnStart() {
    actionPlayer = ActionPlayer(Owner());
    resetValues.AddAction([this] {
        // Puts the body to rest before the pin is set again, so that the last round's motion does
        // not carry on.
        rigidbody->Sleep();
        rigidbody->SetKinematic(pinState);
        SetVisibility(visibilityState);
        actionPlayer.Restore();
    });
}

void ArenaProp::Activate() {
    // A kinematic body ignores forces, so the pin is lifted before the body is woken.
    rigidbody->SetKinematic(false);
    rigidbody->Wake();
    if (!visibilityState) SetVisibility(true);
    actionPlayer.Activate();
}

void ArenaProp::TakeDamage(DamageData damage) {
    DamageableProp::TakeDamage(damage);
    actionPlayer.Hit(damage);
}

void ArenaProp::SetDamageableGroup(Ref<IDamageableGroup>) {
    Log::Error("Unsupported operation. PhysicsProp.DamageableGroup cannot be assigned externally.");
}

void ArenaProp::SetVisibility(bool value) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetEnabled(value);
    }
}

}  // namespace Brennik::Tolvik
