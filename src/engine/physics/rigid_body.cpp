/*
 * Keeps a body's pose and motion between the scene's transform and the solver. `pose` is where the
 * body is, `previous` where the step began, and `shown` what was last written to the transform; if
 * the transform differs from `shown`, someone else has moved it. Pushes gather in `motion` until
 * BeginStep hands it over, and EndStep reads the result back.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace Brennik::Engine {
namespace {

constexpr float lightestMass = 0.001f;

bool LastsOneStep(Push push) { return push == Push::Force || push == Push::Acceleration; }
bool MassResists(Push push) { return push == Push::Force || push == Push::Impulse; }

}  // namespace

REGISTER(RigidBody)

void RigidBody::OnValidate() {
    if (mass < lightestMass) throw ContentError("a rigid body needs a mass above 0");
}

void RigidBody::OnEnable() {
    hasLeft = false;
    isTeleported = true;
    // With all three alike there is nothing to interpolate in the first frame.
    pose = previous = shown = {object->Position(), object->Rotation()};
    solverBody = std::make_unique<Dynamics::Body>();
    RemeasureColliders();
    PhysicsWorld::Instance().Add(*this);
}

void RigidBody::OnDisable() {
    // Set before the colliders are marked for measuring, as in OnEnable, where it is cleared
    // first.
    hasLeft = true;
    PhysicsWorld::Instance().Remove(*this);
    RemeasureColliders();
    solverBody.reset();
}

void RigidBody::RemeasureColliders() const {
    for (const Ref<Collider>& collider : GetAllInChildren<Collider>(Include::Inactive)) collider->isStale = true;
}

void RigidBody::SetKinematic(bool value) {
    if (kinematic == value) return;
    // Takes in outside writes while the old mode still applies, then draws the true pose, since
    // ShowBodies passes over kinematic bodies.
    previous = GetPose();
    Show(pose);
    kinematic = value;
    isTeleported = true;
    if (kinematic) motion = {};
    Wake();
    RemeasureColliders();
}

void RigidBody::SetGravity(bool value) {
    if (value && !gravity) Wake();
    gravity = value;
}

void RigidBody::SetMass(float value) {
    mass = std::max(value, lightestMass);
    RemeasureColliders();
}

const Pose& RigidBody::GetPose() {
    const Pose written{object->Position(), object->Rotation()};
    if (written == shown) return pose;

    // Takes over just what was written. If the body is at 10 but drawn at 9.6 and someone turns
    // it, the position stays 10. `previous` follows, so the jump is not drawn as a glide.
    if (written.position != shown.position) pose.position = previous.position = written.position;
    if (written.rotation != shown.rotation) pose.rotation = previous.rotation = glm::normalize(written.rotation);
    shown = written;
    if (!kinematic) {
        isTeleported = true;
        Wake();
    }
    return pose;
}

void RigidBody::Show(const Pose& drawn) {
    object->SetPose(drawn.position, drawn.rotation);
    // Read back rather than copied from `drawn`, since rounding on the way through the transform
    // would look like an outside write.
    shown = {object->Position(), object->Rotation()};
}

void RigidBody::MoveTo(Vec3 position) {
    pose = {position, Rotation()};
    // Lets Meetings see that a listener has moved the body, and drop the overlaps beyond. A
    // kinematic body is not teleported, so the next step carries it there.
    ++moves;
    isTeleported |= !kinematic;
    Show(pose);
}

void RigidBody::TurnTo(Quat rotation) {
    pose = {Position(), rotation};
    isTeleported |= !kinematic;
    Show(pose);
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!IsFinite(velocity)) return;
    motion.velocity = velocity;
    Wake();
}

void RigidBody::SetAngularVelocity(Vec3 spin) {
    if (!IsFinite(spin)) return;
    motion.spin = spin;
    Wake();
}

// With a mass of 2, a Force of 10 adds 5 to the acceleration and an Impulse of 10 adds 5 to the
// velocity. The other two kinds add 10 whatever the mass.
void RigidBody::AddForce(Vec3 force, Push push) {
    if (kinematic || !IsFinite(force)) return;
    (LastsOneStep(push) ? motion.acceleration : motion.velocity) += MassResists(push) ? force / mass : force;
    Wake();
}

void RigidBody::AddForceAt(Vec3 force, Vec3 point, Push push) {
    AddForce(force, push);
    const Vec3 arm = point - GetPose().ToWorld(solverBody ? solverBody->CenterOfMass() : Vec3());
    // AddTorque expects a true torque, so a push that ignores mass is multiplied by it first: 3 on
    // a mass of 2 at an arm of 1 gives 6.
    AddTorque(glm::cross(arm, MassResists(push) ? force : force * mass),
              LastsOneStep(push) ? Push::Force : Push::Impulse);
}

void RigidBody::AddTorque(Vec3 torque, Push push) {
    if (kinematic || !IsFinite(torque)) return;
    (MassResists(push) ? motion.angularImpulse : motion.spin) += torque * (LastsOneStep(push) ? Time::FixedDelta() : 1);
    Wake();
}

void RigidBody::AddBlast(float force, Vec3 origin, float radius, float lift, Push push) {
    // Falls off evenly: at 1 from the origin with a radius of 4, it is 0.75. Without a radius the
    // full force acts at any distance. The lift bends the direction and leaves the strength alone.
    const float strength = radius > 0 ? Clamp01(1 - glm::distance(Position(), origin) / radius) : 1;
    AddForce(Normalized(Position() - origin + Axis::Up * lift) * force * strength, push);
}

void RigidBody::Sleep() {
    // Must come first, as GetPose wakes a body that was moved from outside.
    previous = GetPose();
    motion = {.isAsleep = true};
    isSentToSleep = true;
}

void RigidBody::BeginStep(float seconds, float carrySteps) {
    // Also notices outside writes, which may set the teleport flag read below.
    previous = GetPose();
    solverBody->Build(parts, kinematic ? 0 : mass);
    if (std::exchange(isTeleported, false)) solverBody->Teleport(pose);
    if (kinematic) return solverBody->Carry(pose, carrySteps);

    // Kept for FindContacts, before drag and the solver change it.
    velocityBeforeStep = motion.velocity;
    if (gravity) motion.acceleration += Physics::Gravity;
    // The clamp stops strong drag from reversing the motion: 60 over 0.02 s would give a factor of
    // -0.2, and gives 0.
    motion.velocity *= Clamp01(1 - drag * seconds);
    motion.spin *= Clamp01(1 - angularDrag * seconds);
    motion.maxSpin = maxSpin;
    solverBody->SetMotion(motion);
    // A push since the call to Sleep has woken the motion, and the request then lapses.
    if (std::exchange(isSentToSleep, false) && motion.isAsleep) solverBody->Sleep();
}

void RigidBody::EndStep() {
    if (kinematic) return;
    const bool slept = motion.isAsleep;
    motion = solverBody->GetMotion();
    // A body that slept through the step keeps its pose to the last bit, so ShowBodies can skip
    // it.
    if (!slept || !motion.isAsleep) pose = solverBody->GetPose();
}

}  // namespace Brennik::Engine
