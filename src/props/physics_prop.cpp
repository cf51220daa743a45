/*
 * Runs a list of hit actions whenever a loose body takes damage, and knocks over characters that
 * it meets at speed. OnValidate settles the list, and creation, damage and restoring then go
 * through the same actions in the same order.
 */
#include "props/physics_prop.h"

#include "characters/character.h"
#include "characters/jelly/jelly_force.h"
#include "engine/physics/rigid_body.h"

namespace Brennik::Tolvik {

REGISTER(PhysicsProp)

void PhysicsProp::OnValidate() {
    DamageableProp::OnValidate();
    if (!GetComponent<RigidBody>()) throw ContentError("a PhysicsProp needs a RigidBody on its object");
    if (hitActions.empty()) hitActions = GetAllInChildren<HitAction>();
}

void PhysicsProp::OnCreate() {
    DamageableProp::OnCreate();
    body = GetComponent<RigidBody>();
    for (const Ref<HitAction>& action : hitActions) action->Initialize();
    resetValues.AddAction([this] { body->Sleep(); });
}

void PhysicsProp::RestoreInitialState() {
    DamageableProp::RestoreInitialState();
    for (const Ref<HitAction>& action : hitActions) action->Restore();
}

void PhysicsProp::TakeDamage(DamageData damage) {
    // The prop takes the damage first, so the actions meet it with the hit already counted in.
    DamageableProp::TakeDamage(damage);
    for (const Ref<HitAction>& action : hitActions) action->Execute(damage);
}

void PhysicsProp::OnJellyCollisionEnter(const JellyCollisionData& data) {
    // Both sides are squared, which saves a root: a threshold of 100 means that the body must move
    // faster than 10.
    if (SquaredLength(body->Velocity()) <= characterFallThreshold) return;
    data.character->Fall();
    JellyForce::Prop(data.actor, data.contact.point, body->Velocity(), data.contact.normal);
}

}  // namespace Brennik::Tolvik
