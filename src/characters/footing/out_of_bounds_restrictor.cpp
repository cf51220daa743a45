/*
 * Checks on every eighth frame, once started and given bounds, whether a point just above the
 * object's position lies inside them. Outside, it waits until the head has been still for several
 * checks in a row and the character is grounded and ready, then starts JumpBack. That routine
 * crouches, pushes the soft body towards the centre if it has left the ground, and makes the
 * character ready again a second later. The ready flag is shared by the checks, the routine and
 * the reset, and keeps jumps from overlapping.
 */
#include "characters/footing/out_of_bounds_restrictor.h"

#include "characters/character.h"
#include "characters/gestures/celebration.h"
#include "characters/jelly/softbody_controller.h"
#include "common/event_hubs.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"
#include "platform/audio/game_audio.h"
#include "stage/effects/particle_effects.h"

namespace Brennik::Tolvik {

REGISTER(OutOfBoundsRestrictor)

namespace {
constexpr int framesBetweenChecks = 8;
constexpr float probeHeight = 0.5f;
constexpr float farMargin = 2;
constexpr float rearmTime = 1;

// The callback is taken by value, so it lives in the coroutine's own frame throughout the wait.
Routine CountDown(float time, std::function<void()> callBack) {
    co_await Seconds(time);
    callBack();
}
}  // namespace

Routine OutOfBoundsRestrictor::Initialize() {
    character = GetComponent<Character>();
    return {};
}

void OutOfBoundsRestrictor::SetBounds(const Bounds& restrictionBounds) {
    boundsExist = restrictionBounds != Bounds();
    // An all-zero box leaves the previous bounds stored, so GetBounds goes on returning those
    // while the checks are off.
    if (boundsExist) bounds = restrictionBounds;
}

void OutOfBoundsRestrictor::ResetRestrictor() {
    StopAllRoutines();
    // Stopping the routines also cancels a pending rearm timer, so the flag has to be set here or
    // no jump could start again.
    ResetSlapp();
    StopRestrictor();
}

void OutOfBoundsRestrictor::Timer(float time, std::function<void()> callBack) {
    Start(CountDown(time, std::move(callBack)));
}

void OutOfBoundsRestrictor::OnGizmosSelected() {
    if (!boundsExist) return;
    Gizmos::SetColor(Color::White);
    Gizmos::Sphere(bounds.extents, 0.5f);
}

void OutOfBoundsRestrictor::OnUpdate() {
    if (!character || !startPermission || !boundsExist || Time::FrameCount() % framesBetweenChecks != 0) return;
    if (character->IsDead()) return ResetRestrictor();

    const bool inside = IsInside();
    character->SetFallThreshHold(inside ? FallThreshhold::minimum : FallThreshhold::maximum);
    // HasHeadSettled is asked before the other conditions because it has to count each check made
    // outside, also those in the air or between jumps.
    if (!inside && HasHeadSettled() && character->IsGrounded() && isCharacterSlappReady) Start(JumpBack());
}

bool OutOfBoundsRestrictor::IsInside() const { return bounds.Contains(object->Position() + Axis::Up * probeHeight); }

bool OutOfBoundsRestrictor::IsFarOutside() const {
    // Far means at least 2 units beyond the length of the extents: extents of (3, 0, 4) have
    // length 5, so it begins 7 units from the centre.
    return glm::distance(bounds.center, object->Position()) >= glm::length(bounds.extents) + farMargin && !IsInside();
}

bool OutOfBoundsRestrictor::HasHeadSettled() {
    const bool far = IsFarOutside();
    const auto head = character->GetSoftbodyController()->GetMagnet(ParticleCategory::Head);
    const Vec3 home = head->InitialTargetPosition();
    // The deviation is a percentage of the length of the home position: 0.1 off a home of length 2
    // gives 5.
    const float deviation = glm::distance(head->Position(), home) / glm::length(home) * 100;
    const bool still = deviation <= magnetPercentalDistanceToOrigin * (far ? 2.0f : 1.0f);
    // Far outside, twice the deviation and half the checks will do. With 4 checks required, the
    // head settles on the fourth still check in a row, or on the second when far. One unsteady
    // check starts the count over, and so does settling.
    const bool settled = still && magnetBoolCounter + 1 >= numberOfSafetyChecksBeforeJump / (far ? 2 : 1);
    magnetBoolCounter = still && !settled ? magnetBoolCounter + 1 : 0;
    return settled;
}

Routine OutOfBoundsRestrictor::JumpBack() {
    // Cleared before the first wait, so that checks made during the crouch do not start a second
    // jump.
    isCharacterSlappReady = false;
    co_await character->Celebrate(HarderJumpCelebration());
    character->Fall();
    if (!character->IsGrounded() && !character->IsDead()) {  // it may have been knocked out while it crouched
        if (const auto effects = character->GetCharacterParticleEffects()) {
            effects->Play(CharacterParticleCategory::JumpParticles);
        }
        ApplyForce();
        GameplayEvents::CharacterJump();
        GameAudio::OnJumpRelease(Owner());
    }
    // The timer runs even when no push was made, which lets a failed jump be tried again.
    Timer(rearmTime, [this] { ResetSlapp(); });
}

void OutOfBoundsRestrictor::ApplyForce() {
    const Vec3 inward = Normalized(bounds.center - object->Position());
    // The distance scales the upward part too: a height of 1.5 and a distance of 4 add 4 inward
    // and 6 upward when the centre is level with the object.
    actor->Solver().AddVelocity((inward + Axis::Up * jumpHeight) * jumpingDistance);
}

}  // namespace Brennik::Tolvik
