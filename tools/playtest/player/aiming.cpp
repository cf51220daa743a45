/*
 * Works out how a shot flies to a moving mark, and works a character's aim and trigger to send it
 * there. PlanFlight finds the elevation and duration; HasClearShot follows that arc in search of
 * obstacles, while ShootAt derives a tolerance from it and passes both to ShootAlong, which turns
 * the aim and tells WorkTrigger whether it is on target. Timers and the state of the current shot
 * carry over from frame to frame, so the time counted is right only with one call a frame.
 */
#include "playtest/player/aiming.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "projectiles/trajectory_utils.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

constexpr float WideBy = 1.8f;    // how far above its mark a pulled shot goes
constexpr float Patience = 0.6f;  // seconds of waiting for a steady aim that double the tolerance

/// How a shot gets to a mark.
struct Flight {
    Vec3 At(float time) const { return from + velocity * time + gravity * (time * time / 2); }

    Vec3 from;
    Vec3 velocity;
    Vec3 gravity;
    float elevation = 0;
    float duration = 0;
};

float ElevationOf(Vec3 direction) { return std::atan2(direction.y, std::hypot(direction.x, direction.z)); }

Flight PlanFlight(const WeaponInfo& weapon, const Mark& mark) {
    const WeaponItem& item = *weapon.WeaponData();
    // Takes the curve's end, as WorkTrigger lets go of a charging weapon only once it is fully
    // charged.
    const float charge = item.chargeUpTime > 0 ? item.speedChargeUpCurve.Evaluate(1) : 1;
    // Halfway between the full speed and its product with maxProjectileVelocityDifference: 20 with
    // 0.8 gives 18, between 16 and 20.
    const float speed = item.speed * charge * (1 + item.maxProjectileVelocityDifference) / 2;

    Flight flight{.from = weapon.BarrelEndPosition(),
                  .gravity = item.bulletAffectedByGravity ? Physics::Gravity : Vec3()};
    // Where the mark will be depends on how long the shot takes to get there, and the other way round.
    for (int pass = 0; pass < 3; ++pass) {
        // Zero in the first pass, which therefore aims at where the mark is now; each later pass
        // leads it by the duration found before.
        const float time = flight.duration;
        const Vec3 to = mark.position + mark.velocity * time + mark.acceleration * (time * time / 2);
        flight.elevation = ElevationOf(to - flight.from);
        if (item.bulletAffectedByGravity) {
            const auto angles = TrajectoryUtils::ComputeLaunchAngles(flight.from, to, speed);
            // The angles are in degrees. Without a solution the shot goes up at 45.
            flight.elevation = (!angles ? 45 : mark.lob ? angles->max : angles->min) * DegreesToRadians;
        }
        const Vec3 level = (to - flight.from) * Vec3(1, 0, 1);
        // The lower limit keeps the duration finite for a shot that goes almost straight up.
        const float levelSpeed = std::max(speed * std::cos(flight.elevation), 0.01f);
        flight.velocity = Normalized(level) * levelSpeed + Axis::Up * speed * std::sin(flight.elevation);
        flight.duration = glm::length(level) / levelSpeed;
    }
    return flight;
}

/// A spent target that lies about, and that a shot will knock out of the way.
bool IsLitter(const Collider& collider) {
    const Ref<SpawnTarget> target = collider.GetInParents<SpawnTarget>();
    const Ref<RigidBody> body = collider.Body();
    // A spent target that still moves faster than 0.1 counts as an obstacle like any other.
    return target && !target->InPlay() && body && !body->IsKinematic() && glm::length(body->Velocity()) < 0.1f;
}

}  // namespace

bool HasClearShot(const CharacterInfo& shooter, const Mark& mark, Ref<Object> ignored) {
    // The arc is tested as 8 straight rays, each from one point of the flight to the next.
    constexpr int steps = 8;
    const LayerMask level = LayerMask::Of({"Default", "Ground", "Props"});
    const Flight flight = PlanFlight(shooter.Weapon, mark);
    for (int step = 0; step < steps; ++step) {
        const Vec3 from = flight.At(flight.duration * float(step) / steps);
        const Vec3 way = flight.At(flight.duration * float(step + 1) / steps) - from;
        const auto hit = Physics::Raycast({from, Normalized(way)}, glm::length(way), level, Physics::Triggers::Ignore);
        if (hit) return (ignored && hit->collider->Owner()->IsChildOf(ignored)) || IsLitter(*hit->collider);
    }
    return true;
}

void Marksman::ShootAt(const CharacterInfo& shooter, Mark mark) {
    timeEngaged += Time::Delta();
    if (timeEngaged < skill.reactionTime) return;

    const WeaponInfo& weapon = shooter.Weapon;
    // Draws once for each shot and not in each frame, since the count of shots changes only in
    // between; otherwise the aim would jump between wide and true.
    if (std::exchange(plannedShot, weapon.Shots()) != weapon.Shots()) pullsWide = random.Value() < skill.missRate;
    if (pullsWide) mark.position.y += WideBy;

    const bool isReady = weapon.RemainingCooldown() <= 0 && weapon.RemainingChargeupTime() <= 0;
    timeReady = isReady ? timeReady + Time::Delta() : 0;
    const Flight flight = PlanFlight(weapon, mark);
    const float distance = std::max(glm::distance(flight.from, mark.position), 1.0f);
    // Roughly the angle under which the mark appears, in radians: a radius of 0.15 at a distance
    // of 10 gives 0.015, and 0.03 after 0.6 seconds of readiness.
    const float tolerance = mark.radius / distance * (1 + timeReady / Patience);

    // The body turns to its target by itself; all that a player can do about that is wait.
    const Vec3 level(1, 0, 1);
    const float sideways = Angle(weapon.AnchorForward() * level, flight.velocity * level) * DegreesToRadians;
    const float fan = weapon.WeaponData()->maxProjectileAngle * DegreesToRadians;  // which opens upward only
    // Aims half the fan lower, so that the middle of the fan meets the mark.
    ShootAlong(shooter, flight.elevation - fan / 2, tolerance, sideways < 3 * tolerance || timeReady > Patience);
}

void Marksman::ShootAlong(const CharacterInfo& shooter, float elevation, float tolerance, bool fire) {
    elevation = std::clamp(elevation, AimController::ClampAngleBottom, AimController::ClampAngleTop);
    // The most that one frame may turn: 6 radians a second at 60 frames a second would be 0.1.
    const float most = skill.turnSpeed * Time::FrameStep;
    hands.Turn(std::clamp(elevation - shooter.Aim.TargetAngle(), -most, most));
    // Measured from where the weapon points now, not from the target angle turned above, which it
    // may still be on its way to.
    const float error = elevation - ElevationOf(shooter.Aim.CurrentAngleQuaternion() * Axis::Forward);
    WorkTrigger(shooter.Weapon, fire && std::abs(error) <= tolerance);
}

void Marksman::WorkTrigger(const WeaponInfo& weapon, bool isOnTarget) {
    const WeaponItem& item = *weapon.WeaponData();
    const bool isLoaded = weapon.RemainingCooldown() <= 0;
    if (item.chargeUpTime <= 0) {
        // A weapon that isn't automatic needs a fresh pull for each shot, so a held trigger is let
        // go first.
        const bool mayPull = item.mode == WeaponMode::Automatic || (isLoaded && !hands.IsTriggerHeld());
        hands.SetTrigger(isOnTarget && mayPull);
    } else if (!hands.IsTriggerHeld()) {
        // Starts to charge even off target, so that the charge builds up while the aim still
        // turns.
        hands.SetTrigger(isLoaded);
    } else if (weapon.CurrentChargeupTime() > 0) {
        framesUncharged = 0;
        // Letting go is what fires, so the trigger stays held until the charge is full and the aim
        // is right.
        hands.SetTrigger(!isOnTarget || weapon.RemainingChargeupTime() > 0);
    } else if (++framesUncharged > 3) {
        framesUncharged = 0;
        hands.SetTrigger(false);  // the press came while shooting was off
    }
}

void Marksman::StandDown() {
    hands.Rest();
    timeEngaged = timeReady = 0;
    // Matches no count of shots, so the next mark gets a fresh draw for a wide shot.
    plannedShot = -1;
}

}  // namespace Brennik::Playtest
