/*
 * Tracks the targets below an object from frame to frame and has the marksman shoot at one of
 * them. Hunt first lets Watch rebuild the sightings, with velocities and accelerations estimated
 * from the last frame's marks, and then asks Choose for the best one with a clear shot. Targets of
 * the other kind become bystanders, which straight shots must pass at a distance. The quarry is
 * remembered between frames, so that the aim doesn't wander from one target to another.
 */
#include "playtest/player/targets.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

constexpr float Berth = 0.65f;       // from the middle of a decoy
constexpr float LongestWait = 15;    // seconds for a clear shot, after which any will do
constexpr float FastestSwerve = 12;  // more than this in a frame is a jump, not an acceleration

bool CanBeHit(const SpawnTarget& target) {
    return target.InPlay() && std::ranges::any_of(target.GetAllInChildren<Collider>(), &Collider::IsActiveAndEnabled,
                                                  [](Ref<Collider> collider) { return collider.Get(); });
}

}  // namespace

bool TargetHunter::Hunt(Player& player, const CharacterInfo& shooter, Ref<Object> range, HitType wanted) {
    // Watch comes first because the other two search the list that it rebuilds. The pointer from
    // Choose goes into that list, so it holds only until the next Watch.
    Watch(range, wanted);
    NoteShot(shooter.Weapon);
    const Sighting* chosen = Choose(shooter);
    // Counts time in which there are targets but none is chosen, also while they are spared or too
    // newly seen. Any choice sets it back to zero.
    timeBlocked = chosen || sightings.empty() ? 0 : timeBlocked + Time::Delta();
    if (timeBlocked > LongestWait) chosen = &sightings.front();
    if (chosen) {
        quarry = chosen->target;
        player.marksman.ShootAt(shooter, chosen->mark);
    } else if (!player.hands.IsTriggerHeld() || shooter.Weapon.WeaponData()->chargeUpTime <= 0) {
        player.hands.SetTrigger(false);  // but letting go of a charged weapon would fire it
    }
    return !sightings.empty();
}

void TargetHunter::Watch(Ref<Object> range, HitType wanted) {
    std::vector<Sighting> before = std::exchange(sightings, {});
    bystanders.clear();
    for (const Ref<SpawnTarget>& target : range->GetAllInChildren<SpawnTarget>()) {
        if (!CanBeHit(*target)) continue;
        if (target->GetHitType() != wanted) {
            if (wanted == HitType::Valid) bystanders.push_back(target->Position());
            continue;
        }
        const auto known = std::ranges::find(before, target, &Sighting::target);
        // A known target keeps its frame count and spareUntil. One that couldn't be hit in the
        // last frame was dropped from the list, and starts again from zero.
        Sighting& sighting = sightings.emplace_back(known == before.end() ? Sighting{target} : *known);

        const Mark last = std::exchange(sighting.mark, {.position = target->Position(), .radius = 0.08f});
        Mark& mark = sighting.mark;
        const Ref<RigidBody> body = target->GetComponent<RigidBody>();
        if (body && !body->IsKinematic()) {
            mark.velocity = body->Velocity();
            // A body at rest on something also uses gravity, but isn't falling. Only one whose
            // vertical speed changes or is above 0.1 gets the acceleration, or the lead would drop
            // below a resting target.
            if (std::abs(mark.velocity.y - last.velocity.y) > 0.05f || std::abs(mark.velocity.y) > 0.1f) {
                mark.acceleration = body->UsesGravity() ? Physics::Gravity : Vec3();
            }
        } else if (sighting.frames > 0) {
            // Anything that physics doesn't drive is measured by its steps: 0.05 moved in a step
            // of 0.02 s is a velocity of 2.5.
            mark.velocity = (mark.position - last.position) / Time::FrameStep;
            const Vec3 swerve = (mark.velocity - last.velocity) / Time::FrameStep;
            if (glm::length(swerve) < FastestSwerve) mark.acceleration = swerve;
        }
        ++sighting.frames;
    }
}

void TargetHunter::NoteShot(const WeaponInfo& weapon) {
    if (std::exchange(shots, weapon.Shots()) >= shots) return;
    const auto shotAt = std::ranges::find(sightings, quarry, &Sighting::target);
    if (shotAt == sightings.end()) return;
    // As if the shot flew straight at constant speed: a distance of 12 at speed 40 takes 0.3 s.
    const float flightTime =
        glm::distance(weapon.BarrelEndPosition(), shotAt->mark.position) / weapon.WeaponData()->speed;
    shotAt->spareUntil = Time::Now() + flightTime * (shotAt->mark.lob ? 6 : 1.3f) + 0.1f;
}

bool TargetHunter::IsRisky(const WeaponInfo& weapon, const Mark& mark) const {
    const Vec3 from = weapon.AnchorPosition();
    const float time = glm::distance(from, mark.position) / weapon.WeaponData()->speed;
    // Aims where the mark will be after the flight. With a way of length 10, a bystander 6 along
    // it and 0.5 off the line is too close, while one 12 along lies behind the target and doesn't
    // count.
    const Vec3 way = mark.position + mark.velocity * time - from;
    const Vec3 direction = Normalized(way);
    return !mark.lob && std::ranges::any_of(bystanders, [&](Vec3 bystander) {
        const float along = glm::dot(bystander - from, direction);
        return along < glm::length(way) && glm::distance(from + direction * along, bystander) < Berth;
    });
}

TargetHunter::Sighting* TargetHunter::Choose(const CharacterInfo& shooter) {
    // It stays with its quarry. Else what flies goes first, since that won't wait, and then the nearest.
    const auto rank = [&](const Sighting& sighting) {
        // False sorts before true, so the lowest rank wins: the quarry, then what falls under
        // gravity, then the smallest x.
        return std::tuple(sighting.target != quarry, sighting.mark.acceleration != Physics::Gravity,
                          sighting.mark.position.x);
    };
    for (const bool lob : {false, true}) {
        Sighting* best = nullptr;
        for (Sighting& sighting : sightings) {
            // The first frame gives only a position, the second a velocity and the third a real
            // change of velocity, so earlier estimates can't be relied on.
            if (sighting.frames < 4 || Time::Now() < sighting.spareUntil) continue;
            if (best && rank(*best) <= rank(sighting)) continue;
            sighting.mark.lob = lob;
            if (IsRisky(shooter.Weapon, sighting.mark)) continue;
            if (HasClearShot(shooter, sighting.mark, sighting.target->Owner())) best = &sighting;
        }
        // A lob needs a projectile that gravity bends. For other weapons the straight round is
        // final, even if it found nothing.
        if (best || !shooter.Weapon.WeaponData()->bulletAffectedByGravity) return best;
        // What is in the way may be about to go.
        if (shooter.Weapon.ActiveProjectiles() > 0) break;
    }
    return nullptr;
}

}  // namespace Brennik::Playtest
