/*
 * Answers hits by setting the object's pose from routines that advance frame by frame. A new hit
 * during the twirl or the slide cancels that routine and starts a fresh one. The shake switches a
 * list of other actions off for its length, then either switches them back on or, if the target
 * has left play and may fall, hands the object over to its rigid body.
 */
#include "engine/motion/tween.h"
#include "engine/physics/rigid_body.h"
#include "props/targets/spawn_target.h"

// The hit actions that move their object without the help of physics.
namespace Brennik::Tolvik {

/// Twirls its object once about its own up axis.
class HitActionApplySpin : public HitAction {
public:
    void OnCreate() override {
        originalRotation = object->Rotation();
        resetValues.AddAction([this] {
            // Stopped first, so that no running twirl turns the object after its rotation is
            // restored.
            StopAllRoutines();
            object->SetRotation(originalRotation);
        });
    }

    void Initialize() override { Restore(); }

    void Execute(DamageData) override {
        StopAllRoutines();
        Start(Spin());
    }

private:
    static constexpr float duration = 0.24f;

    Routine Spin() {
        for (float time = 0; time <= duration;) {
            time += Time::Delta();
            // The angle is applied to the stored rotation, not the current one, so an interrupted
            // twirl leaves no offset behind. At 0.12 s the turn is 180 degrees; the clamp makes an
            // overshooting last frame land on 360, which is the start again.
            object->SetRotation(originalRotation * AngleAxis(Clamp01(time / duration) * 360, Axis::Up));
            co_await NextFrame();
        }
    }

    Quat originalRotation;
};

ENUMERATION(MoveDirection, RIGHT, LEFT)

/// Slides its object along the world's x axis.
class HitActionMoveTarget : public HitAction {
public:
    void Execute(DamageData) override {
        StopAllRoutines();
        Start(MoveTarget());
    }

private:
    Routine MoveTarget() {
        co_await Seconds(waitTimeBeforeMove);
        // Read after the wait and anew for each hit: with the defaults, a hit halfway through a
        // slide starts at 0.5 units and ends at 1.5.
        const Vec3 origin = object->Position();
        const Vec3 goal = origin + (direction == MoveDirection::RIGHT ? Axis::Right : Axis::Left) * distanceToMove;
        // Without a duration the object jumps, and the loop that divides by it is skipped.
        if (time <= 0) object->SetPosition(goal);
        for (float passed = 0; passed < time;) {
            passed = std::min(passed + Time::Delta(), time);
            object->SetPosition(Lerp(origin, goal, curve.Evaluate(passed / time)));
            co_await NextFrame();
        }
    }

    float distanceToMove = 1;
    float time = 5;
    MoveDirection direction = MoveDirection::RIGHT;
    float waitTimeBeforeMove = 0;
    Curve curve = Curve::EaseInOut(0, 0, 1, 1);

    REFLECT(HitActionMoveTarget, HitAction, distanceToMove, time, direction, waitTimeBeforeMove, curve)
};

/// Rattles a target that is in play, and can let it drop after its last hit.
class HitActionShake : public HitAction {
public:
    void Execute(DamageData damage) override {
        if (!TargetInPlay()) return;
        originalPosition = object->Position();
        // With the default factor, 50 points of damage punch by half of Direction.
        PunchPosition(Owner(), damage.Direction * damage.Damage * DoPunchValue, shakeDuration);
        SetActionsEnabled(false);
        Start(Sequence());
    }

private:
    Routine Sequence() {
        co_await Seconds(shakeDuration);
        if (useOriginalPosition) object->SetPosition(originalPosition);
        // Asked again after the shake, since the target may have left play meanwhile. On the
        // falling path the listed actions stay off.
        if (!fallAfterDurabilityIsZero || TargetInPlay()) co_return SetActionsEnabled(true);

        const Ref<RigidBody> body = GetComponent<RigidBody>();
        if (!body) co_return Log::Warning("{}: {} does not have a rigibody!", GetTypeInfo().Name(), Name());
        co_await Seconds(waitTimeBeforeFall);
        body->SetKinematic(false);
        body->SetGravity(true);
        body->AddTorque({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
    }

    bool TargetInPlay() const { return GetInParents<SpawnTarget>()->InPlay(); }

    void SetActionsEnabled(bool value) const {
        for (const Ref<AbstractAction>& action : actionsToDisableOnHit) action->SetActionEnabled(value);
    }

    std::vector<Ref<AbstractAction>> actionsToDisableOnHit;  // while it shakes
    float shakeDuration = 0.5f;
    bool fallAfterDurabilityIsZero = false;
    float waitTimeBeforeFall = 0.5f;
    bool useOriginalPosition = true;
    float DoPunchValue = 0.01f;  // units for each point of damage

    Vec3 originalPosition;

    REFLECT(HitActionShake, HitAction, actionsToDisableOnHit, shakeDuration, fallAfterDurabilityIsZero,
            waitTimeBeforeFall, useOriginalPosition, DoPunchValue)
};

REGISTER(HitActionApplySpin)
REGISTER(HitActionMoveTarget)
REGISTER(HitActionShake)

}  // namespace Brennik::Tolvik
