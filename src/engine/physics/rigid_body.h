#pragma once

#include "engine/physics/dynamics.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {

/// How a push acts: over the next step (`Force`, `Acceleration`) or at once, and whether mass resists it.
ENUMERATION(Push, Force, Acceleration, Impulse, VelocityChange)

/// Lets its object fall, fly and tumble with the colliders at and below it. Writing the transform teleports it.
/// A kinematic body goes only where its transform is put.
class RigidBody : public Component {
public:
    bool IsKinematic() const { return kinematic; }
    /// Becoming kinematic stops it.
    void SetKinematic(bool value);
    bool UsesGravity() const { return gravity; }
    void SetGravity(bool value);
    float Mass() const { return mass; }
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value; }
    /// Whether it is swept along its path, so that no speed takes it through a thin collider unnoticed.
    bool IsContinuous() const { return continuous; }
    void SetContinuous(bool value) { continuous = value; }

    /// Where it really is. Between steps its transform shows it a little earlier, to move smoothly.
    const Pose& GetPose();
    Vec3 Position() { return GetPose().position; }
    Quat Rotation() { return GetPose().rotation; }
    /// These two change where the last step ended, and unlike a teleport keep where it began.
    void MoveTo(Vec3 position);
    void TurnTo(Quat rotation);
    /// How often `MoveTo` was called.
    int MoveCount() const { return moves; }

    Vec3 Velocity() const { return motion.velocity; }
    void SetVelocity(Vec3 velocity);
    /// In radians per second.
    Vec3 AngularVelocity() const { return motion.spin; }
    void SetAngularVelocity(Vec3 spin);

    void AddForce(Vec3 force, Push push = Push::Force);
    void AddForceAt(Vec3 force, Vec3 point, Push push = Push::Force);
    void AddTorque(Vec3 torque, Push push = Push::Force);
    /// About its own axes.
    void AddLocalTorque(Vec3 torque, Push push = Push::Force) { AddTorque(Rotation() * torque, push); }
    /// Pushes it away from `origin`, fading to nothing at `radius` (0 never fades). With `lift` the blast seems to
    /// come from that much lower.
    void AddBlast(float force, Vec3 origin, float radius, float lift = 0, Push push = Push::Force);

    bool IsAsleep() const { return motion.isAsleep; }
    /// It then hangs still until something pushes, touches or moves it.
    void Sleep();
    void Wake() { motion.isAsleep = false; }

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    void RemeasureColliders() const;
    void Show(const Pose& drawn);
    void BeginStep(float seconds, float carrySteps);
    void EndStep();

    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    bool continuous = true;
    float drag = 0;  // the share of speed lost in a second
    float angularDrag = 0.3f;
    float maxSpin = 14;  // radians per second

    Dynamics::Motion motion;
    Vec3 velocityBeforeStep;
    Pose pose;
    Pose previous;
    Pose shown;  // what it last wrote to its transform: any difference is somebody else's move
    bool isTeleported = true;
    bool isSentToSleep = false;
    bool hasLeft = false;
    int moves = 0;
    std::vector<Dynamics::Part> parts;
    std::unique_ptr<Dynamics::Body> solverBody;

    REFLECT(RigidBody, Component, mass, kinematic, gravity, continuous, drag, angularDrag, maxSpin)
};

}  // namespace Brennik::Engine
