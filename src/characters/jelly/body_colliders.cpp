/*
 * Keeps three helper objects in step with a simulated soft body. One fits a box collider to the
 * solver's bounds, one sits at the centre of mass and pushes the body away from whatever it
 * overlaps, and one follows the same point to play a bump sound on fast contacts.
 */
#include "characters/jelly/body_colliders.h"

#include "characters/character.h"
#include "engine/softbody/soft_body.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(SoftbodyRaycastCollider)
REGISTER(Repel)
REGISTER(JellyBumpCheck)

Routine SoftbodyRaycastCollider::Initialize() {
    collider = GetComponent<Collider>();
    return {};
}

void SoftbodyRaycastCollider::OnFixedUpdate() {
    if (!collider || !softbody->IsEnabled()) return;
    const Bounds bounds = softbody->Solver().GetBounds();
    // The solver's bounds are aligned to the axes, so the rotation is cleared before the centre is
    // converted, or the box would be tilted against them.
    object->SetRotation({});
    collider->SetCenter(object->ToLocal(bounds.center));
    // Dividing by the scale cancels its later effect on the collider, and the absolute value
    // covers mirrored objects: a size of 2 at scale -0.5 gives 4.
    collider->SetSize(glm::abs(bounds.Size() / object->WorldScale()));
}

void Repel::OnUpdate() {
    if (actor && centerOfMass) object->SetPosition(centerOfMass->Position());
}

void Repel::OnOverlapStay(Ref<Collider> other) {
    // The push has the same strength at each distance; only its direction depends on the
    // positions.
    if (actor && centerOfMass)
        actor->Solver().AddForce(FORCE * Normalized(object->Position() - other->Owner()->Position()));
}

void JellyBumpCheck::OnCreate() {
    character = GetInParents<Character>();
    // The wait also applies from creation, so overlaps present at the start make no sound.
    silentUntil = Time::Now() + retriggerWaitTime;
}

void JellyBumpCheck::OnFixedUpdate() {
    if (!centerOfMass) return;
    const Vec3 position = centerOfMass->Position();
    object->SetPosition(position);
    // The exchange stores the new position and yields the old one, so the threshold is compared
    // with the distance covered in one fixed step.
    shouldPlayBumpSound = glm::distance(position, std::exchange(lastPosition, position)) >= threshold;
}

void JellyBumpCheck::OnOverlapBegin(Ref<Collider> other) {
    if (!shouldPlayBumpSound || Time::Now() < silentUntil) return;
    if (character->State() != Character::CharacterState::Enter) return;
    if (other->Owner()->GetLayer() == Layer::Named("Projectile") || other->Owner()->Tag() == "Weapon") return;
    GameAudio::SponklerBump(lastPosition);
    silentUntil = Time::Now() + retriggerWaitTime;
}

}  // namespace Brennik::Tolvik
