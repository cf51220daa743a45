/*
 * Turns the bot's weapon onto a chosen body part, timed so that the aim arrives no sooner than the
 * cooldown ends. The routine picks an area, finds a part for it and turns a share of the remaining
 * angle each frame. For a weapon that charges it also starts the charge and plans the speed of the
 * shot. A fall breaks the aim off; otherwise the bot shoots, or idles if it may not.
 */
#include "bots/dirad/aim_state.h"

#include "bots/dirad/dirad_states.h"
#include "engine/core/log.h"
#include "framework/values/flat.h"
#include "projectiles/trajectory_utils.h"

namespace Brennik::Tolvik::Dirad {
namespace {

constexpr float unknownHitRate = 0.5f;
// Keeps the division in ComputeTimeRemaining finite when a profile has an aim speed of zero.
constexpr float lowestAimSpeed = 0.01f;
constexpr int mostAreaDraws = 100;
constexpr int SelectionCountMax = 5;
constexpr float chargeWhileHesitating = 0.2f;

/// About the speed that a shot has when it is charged from now until it is fired.
float ComputeChargeupSpeed(float chargeupTimeMax, float maxSpeed, float chargeupTime) {
    // With 2 seconds for a full charge, 0.6 seconds of aiming and a top speed of 40, this gives
    // (0.3 + 0.2) * 40 = 20.
    return Clamp01(chargeupTime / chargeupTimeMax + chargeWhileHesitating) * maxSpeed;
}

/// Any of a few evenly spaced speeds that reach the target; 0 when none does.
float ComputeChargeupSpeed(Vec3 source, Vec3 target, float minSpeed, float maxSpeed) {
    std::array<float, SelectionCountMax> selectionSpeeds{};
    int selectionCount = 0;
    for (int i = 0; i < SelectionCountMax; ++i) {
        // From 20 to 40 the candidates are 20, 25, 30, 35 and 40. Those without a launch angle are
        // left out, and the rest are packed at the front for the draw.
        const float speed = Lerp(minSpeed, maxSpeed, float(i) / (SelectionCountMax - 1));
        if (TrajectoryUtils::ComputeLaunchAngles(source, target, speed)) selectionSpeeds[selectionCount++] = speed;
    }
    return selectionSpeeds[Random::Range(0, selectionCount)];
}

std::optional<HitArea> NeighbourOf(HitArea area) {
    switch (area) {
        case HitArea::Head: return HitArea::Chest;
        case HitArea::Chest:
        case HitArea::Arm:
        case HitArea::DeadMeat: return HitArea::Leg;
        default: return std::nullopt;
    }
}

}  // namespace

Routine AimState::Enumerator() {
    DiradBlackboard& board = Blackboard();
    if (board.Self.Weapon.Shots() == 0) previousBodyPart = {};
    // ChooseArea and FindPart run before the assignment, so the choice is still made against the
    // part aimed at before.
    const Ref<IBodyPart> target = previousBodyPart = FindPart(ChooseArea());

    const Ref<WeaponItem> weapon = board.Self.Weapon.WeaponData();
    const bool falls = weapon->bulletAffectedByGravity;
    float speed = weapon->speed;
    float span = ComputeAngleSpan(target, falls, speed);
    float timeLeft = ComputeTimeRemaining(span, std::max(board.Stats.aimSpeed.firstShot, lowestAimSpeed));
    if (weapon->chargeUpTime > 0) {
        // The charge starts with a tap that has to wait for the cooldown, and the turn waits with
        // it.
        co_await Until([&] { return board.Self.Weapon.RemainingCooldown() <= 0; });
        speed = BeginChargeup(target, timeLeft);
    }

    bool fell = false;
    // The fall is tested first, so one that starts in the very frame the time runs out still
    // counts.
    while (!(fell = board.FallFrameCheck.EvaluateFallStateEntered(board.Self.IsFalling())) && timeLeft > 0) {
        // With less than a frame left, a whole frame at the rate would fling the aim far past the target.
        board.Input->OnDeltaAngle(span * Clamp01(Time::Delta() / timeLeft));
        co_await NextFrame();
        timeLeft -= Time::Delta();
        // Measured again because the target and the weapon both move, and a charged shot has a new
        // speed. With 0.3 radians and 0.5 seconds left, a 0.1 second frame turns 0.06; the next
        // has 0.24 and 0.4 left and turns 0.06 again.
        span = ComputeAngleSpan(target, falls, speed);
    }
    board.Input->OnDeltaAngle(0);
    co_await NextFrame();

    if (fell) {
        ChangeState<InterruptionState>();
    } else if (board.Self.ShootingAllowed()) {
        ChangeState<ShootState>();
    } else {
        ChangeState<IdleState>();
    }
}

HitArea AimState::ChooseArea() const {
    const PlayerStats& stats = Blackboard().Stats;
    const auto isAllowed = [&](HitArea area) { return BodyPartSelector::IsTargetTypeAllowed(area, previousBodyPart); };

    // A negative hit rate means unknown and counts as 0.5.
    const bool meansToHit = Random::Value() <= (stats.hitRate < 0 ? unknownHitRate : stats.hitRate);
    // A miss that isn't allowed after the previous part becomes an attempt to hit.
    if (!meansToHit && isAllowed(HitArea::Unspecified)) return HitArea::Unspecified;
    for (int draw = 0; draw < mostAreaDraws; ++draw) {
        const HitArea area = stats.hitDistribution.GetWeightedRandomBodyPartType();
        if (isAllowed(area)) return area;
    }
    return HitArea::Chest;  // which may follow anything; a recorded profile can lack every area that may
}

Ref<IBodyPart> AimState::FindPart(HitArea area) const {
    const BodyPartSelector& selector = Blackboard().BodyPartSelector;
    Ref<IBodyPart> part = selector.GetIBodyPart(area);
    if (part) return part;

    // A missing head is replaced by the chest, and if that is missing too by the unspecified area.
    // When even that fails the result is null, for which ComputeAngleSpan gives 0.
    if (const std::optional<HitArea> neighbour = NeighbourOf(area)) part = selector.GetIBodyPart(*neighbour);
    if (!part) part = selector.GetIBodyPart(HitArea::Unspecified);
    if (part) Log::Warning("No body part was found for BodyPartType {}, fallback to {}", area, part->BodyPartType());
    return part;
}

float AimState::ComputeAngleSpan(Ref<IBodyPart> target, bool projectileUsesGravity, float speed) const {
    if (!target) return 0;
    const WeaponInfo& weapon = Blackboard().Self.Weapon;
    const Vec3 from = weapon.BarrelEndPosition();
    const Vec3 line = target->Position() - from;
    const Vec3 level = Normalized(Flat(line));
    // Elevation is taken in the upright plane through the target. A line of (3, 3, 4) has a level
    // part of 5, so its elevation is atan2(3, 5), about 0.54 radians.
    const auto elevationOf = [&](Vec3 direction) { return std::atan2(direction.y, glm::dot(direction, level)); };

    float wanted = elevationOf(line);
    if (projectileUsesGravity) {
        const auto angles = TrajectoryUtils::ComputeLaunchAngles(from, target->Position(), speed);
        // Takes the lower of the launch angles, converted from degrees. When the speed can't reach
        // the target the weapon is held level.
        wanted = angles ? angles->min * DegreesToRadians : 0;
    }
    return wanted - elevationOf(weapon.AnchorForward());
}

float AimState::ComputeTimeRemaining(float span, float angleSpeed) const {
    // Turning 0.4 radians at 2 per second takes 0.2 seconds, but a cooldown of 0.5 stretches the
    // turn to 0.5.
    return std::max(std::abs(span) / angleSpeed, Blackboard().Self.Weapon.RemainingCooldown());
}

float AimState::BeginChargeup(Ref<IBodyPart> target, float aimTime) {
    DiradBlackboard& board = Blackboard();
    const WeaponItem& weapon = *board.Self.Weapon.WeaponData();
    board.Input->OnTapShoot();

    float speed = 0;
    if (target) {
        // The charge runs while the bot aims, so speeds below what it will have reached by then
        // aren't considered.
        const float minSpeed = ComputeChargeupSpeed(weapon.chargeUpTime, weapon.speed, aimTime);
        speed = ComputeChargeupSpeed(board.Self.Weapon.BarrelEndPosition(), target->Position(), minSpeed, weapon.speed);
    }
    // Turns the speed back into charging time: 30 of 40 with a 2 second charge gives 1.5 seconds.
    // Without a target or a speed that reaches it, the limit is 0.
    board.ChargeupTimeLimit = weapon.chargeUpTime * speed / weapon.speed;
    return speed;
}

}  // namespace Brennik::Tolvik::Dirad
