/*
 * Turns a downward ray into a grounded state, with events for landing and for losing the ground.
 * The update runs Check on every 15th frame unless checking is off or a cooldown is still running,
 * and both a landing and DisableFor set such a cooldown. ManualGroundCheck and Near cast the same
 * kind of ray at once, outside that schedule.
 */
#include "characters/footing/ground_check.h"

#include "characters/jelly/jelly_particle_magnet.h"
#include "engine/physics/physics.h"
#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(GroundCheck)

namespace {
constexpr int framesBetweenChecks = 15;
constexpr float restAfterLanding = 1;
constexpr float nearDistance = 0.2f;
}  // namespace

void GroundCheck::OnCreate() {
    for (const auto& magnet : GetAllInChildren<JellyParticleMagnet>()) {
        // The first magnet found for each foot is kept, and later ones of the same category are
        // passed over.
        if (!leftFoot && magnet->Category() == ParticleCategory::LeftFoot) leftFoot = magnet;
        if (!rightFoot && magnet->Category() == ParticleCategory::RightFoot) rightFoot = magnet;
    }
}

Vec3 GroundCheck::StancePosition() const {
    // Without a right foot the stance rests on the left one alone, so a left foot is required.
    return rightFoot ? (leftFoot->Position() + rightFoot->Position()) / 2.0f : leftFoot->Position();
}

void GroundCheck::SetEnabled(bool value) {
    cooldownTime = 0;
    isChecking = value;
}

void GroundCheck::DisableFor(float timeInSeconds) {
    cooldownTime = timeInSeconds;
    // With the state cleared, the next hit counts as a landing again, even on the same object as
    // before.
    isGrounded = false;
}

void GroundCheck::OnUpdate() {
    if (!isChecking) return;
    if (cooldownTime > 0) {
        cooldownTime -= Time::Delta();
    } else if (Time::FrameCount() % framesBetweenChecks == 0) {
        Check();
    }
}

std::optional<RayHit> GroundCheck::CastFrom(Vec3 origin) const {
    return Physics::Raycast({origin, Axis::Down}, maxDistance, mask, Physics::Triggers::Ignore);
}

void GroundCheck::Check() {
    // The default offset of 0.15 and length of 0.25 let the ray reach 0.1 below the stance
    // position.
    const std::optional<RayHit> hit = CastFrom(Position());
    if (!hit) {
        // The exchange lets the loss be raised once, not again at each check in the air.
        if (std::exchange(isGrounded, false)) OnGrounded(false, 0);
        return;
    }
    const Ref<Object> ground = hit->collider->HitObject();
    // Moving about on one object raises nothing and leaves the last stand position where the
    // landing was. Stepping straight onto another object counts as a new landing.
    if (isGrounded && ground == lastStandTransform) return;
    isGrounded = true;
    lastStandPosition = hit->point;
    OnGrounded(true, hit->point.y);
    // The rest is added to what is left of a cooldown: a direct call to Check with 0.4 seconds to
    // go leaves 1.4.
    cooldownTime += restAfterLanding;
    lastStandTransform = ground;
}

std::optional<Vec3> GroundCheck::ManualGroundCheck(bool applyMode) {
    // Starting half the length above the root centres the ray on it: with the default 0.25 it runs
    // from 0.125 above to 0.125 below.
    const Vec3 origin = object->Position() + Axis::Up * (maxDistance / 2);
    DebugDraw::Ray(origin, -Axis::Up * maxDistance, Color::Magenta, 1);
    const std::optional<RayHit> hit = CastFrom(origin);
    if (!hit) return std::nullopt;
    if (applyMode) isGrounded = true;
    return hit->point;
}

bool GroundCheck::Near(Vec3 pos) const {
    const std::optional<RayHit> hit = CastFrom(Position());
    return hit && glm::distance(pos, hit->point) < nearDistance;
}

void GroundCheck::OnGizmos() {
    if (!leftFoot->Initialized()) return;
    Gizmos::SetColor(!isChecking ? Color::Grey : isGrounded ? Color::Green : Color::Red);
    Gizmos::Line(Position(), Position() + Axis::Down * maxDistance);
    Gizmos::Sphere(lastStandPosition, 0.1f);
}

}  // namespace Brennik::Tolvik
