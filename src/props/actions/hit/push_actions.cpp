#include "engine/physics/rigid_body.h"
#include "props/actions/action.h"
#include "props/actions/launch.h"

// The hit actions that work on the rigid body of their own object.
namespace Brennik::Tolvik {

/// A hit action that can't do without that body.
class BodyHitAction : public HitAction {
public:
    void OnValidate() override {
        if (!Body()) throw ContentError(GetTypeInfo().Name() + " needs a RigidBody on its object");
    }

protected:
    Ref<RigidBody> Body() const { return GetComponent<RigidBody>(); }
};

/// Passes the shot's force on where it struck; the second and the third hit can be made gentler.
class HitActionApplyForceAtPoint : public BodyHitAction {
public:
    void Execute(DamageData damage) override {
        ++numberOfHits;
        float force = damage.Force * (useHitForceMultiplier ? hitForceMultiplier : 1);
        const float divisor = numberOfHits == 2 ? secondHit : numberOfHits == 3 ? thirdHit : 0;
        if (divideForceByGivenNumbers && divisor != 0) force /= divisor;
        Body()->AddForceAt(damage.Direction * force, damage.HitPoint);
    }

private:
    float hitForceMultiplier = 0.2f;
    bool useHitForceMultiplier = false;
    bool divideForceByGivenNumbers = false;
    float secondHit = 0;
    float thirdHit = 0;

    int numberOfHits = 0;

    REFLECT(HitActionApplyForceAtPoint, HitAction, hitForceMultiplier, useHitForceMultiplier, divideForceByGivenNumbers,
            secondHit, thirdHit)
};

/// Knocks a fixed body loose.
class HitActionApplyPhysics : public BodyHitAction {
public:
    void Execute(DamageData damage) override {
        Body()->SetKinematic(false);
        Body()->AddForceAt(damage.Direction * damage.Force * force, damage.HitPoint);
    }

private:
    float force = 2;  // times the shot's

    REFLECT(HitActionApplyPhysics, HitAction, force)
};

/// Sets the body spinning.
class HitActionApplyRotation : public BodyHitAction {
public:
    void Execute(DamageData) override {
        Body()->AddTorque(useRandomRotations ? randomRotation.Spin() : rotation.Spin(invertRotation),
                          Push::VelocityChange);
    }

private:
    RotationForces rotation;
    bool invertRotation = false;
    bool useRandomRotations = false;
    RandomRotationForces randomRotation;

    REFLECT(HitActionApplyRotation, HitAction, rotation, invertRotation, useRandomRotations, randomRotation)
};

/// Sends the body straight up, however it was moving.
class HitActionLaunchTargetUpwards : public BodyHitAction {
public:
    void Execute(DamageData damage) override {
        Body()->SetVelocity({});
        Body()->AddForce(Axis::Up * damage.Force * power / 100.0f, Push::Impulse);
    }

private:
    float power = 0;  // the percentage of the shot's force that becomes an impulse

    REFLECT(HitActionLaunchTargetUpwards, HitAction, power)
};

/// Lets the body fall, or holds it fast.
class HitActionModifyGravity : public BodyHitAction {
public:
    void Execute(DamageData) override {
        Body()->SetKinematic(kinematic);
        Body()->SetGravity(gravity);
    }

private:
    bool gravity = true;
    bool kinematic = false;

    REFLECT(HitActionModifyGravity, HitAction, gravity, kinematic)
};

REGISTER(HitActionApplyForceAtPoint)
REGISTER(HitActionApplyPhysics)
REGISTER(HitActionApplyRotation)
REGISTER(HitActionLaunchTargetUpwards)
REGISTER(HitActionModifyGravity)

}  // namespace Brennik::Tolvik
