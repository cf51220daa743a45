/*
 * Pulls single particles towards scene objects with springs that are set anew in each fixed step
 * while the magnet is active. Initialize needs the actor and the particle data, and ties the
 * magnet to the particle of its category. Without such a particle the magnet sets no spring and
 * reports its own object's position. The animation scales the strength of the magnet beside it
 * over time.
 */
#include "characters/jelly/jelly_particle_magnet.h"

#include "characters/jelly/particle_data.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {

REGISTER(JellyParticleMagnet)
REGISTER(JellyParticleMagnetAnimation)

void ParticleItem::OnValidate() {
    const Ref<Object> parent = object->Parent();
    if (parent && parent->Name() == "Pins") type = ParticleType::Single;
    if (parent && parent->Name() == "Clusters") type = ParticleType::Cluster;
    std::string name = Name();
    std::erase(name, ' ');
    // An object called "Left Hand" becomes LeftHand, and a name that matches no category becomes
    // Unspecified.
    category = ParseName<ParticleCategory>(name).value_or(ParticleCategory::Unspecified);
}

Routine JellyParticleMagnet::Initialize() {
    particleIndex = particleData->GetSingle(Category());
    if (particleIndex < 0) co_return;

    actor->Solver().SetMass(particleIndex, mass);
    // A zero start position counts as none, and the object then moves onto its particle.
    if (const Vec3 start = particleData->GetInitialPosition(Category()); start != Vec3()) {
        object->SetLocalPosition(start);
    } else {
        object->SetPosition(Position());
    }
    initialLocalTargetPosition = object->LocalPosition();
    onInitialized();
}

Vec3 JellyParticleMagnet::Position() const {
    return Initialized() ? actor->ParticlePosition(particleIndex) : object->Position();
}

Vec3 JellyParticleMagnet::DrawnPosition() const {
    return Initialized() ? actor->DrawnPosition(particleIndex) : object->Position();
}

Vec3 JellyParticleMagnet::Velocity() const { return Initialized() ? actor->Solver().Velocity(particleIndex) : Vec3(); }

void JellyParticleMagnet::OnFixedUpdate() {
    if (!active || !Initialized()) return;
    actor->Solver().SetSpring({particleIndex, TargetPosition(), springStiffness, springDamping});
}

void JellyParticleMagnet::OnGizmosSelected() {
    if (!Initialized()) return;
    Gizmos::SetColor(Color::Red);
    Gizmos::Line(Position(), InitialTargetPosition());
    Gizmos::Sphere(InitialTargetPosition(), 0.1f);
    Gizmos::Line(Position(), TargetPosition());
}

void JellyParticleMagnetAnimation::OnCreate() {
    magnet = GetComponent<JellyParticleMagnet>();
    // Read once here, so that a ramp started during another scales the original strength and not
    // one already reduced.
    originStiffness = magnet->Stiffness();
    originDamping = magnet->Damping();
}

void JellyParticleMagnetAnimation::Execute() {
    // Ends a ramp still under way, so that two never write to the magnet at once.
    routine.Stop();
    routine = Start(Ramp());
}

Routine JellyParticleMagnetAnimation::Ramp() {
    for (float elapsed = 0; elapsed < duration;) {
        elapsed = std::min(elapsed + Time::Delta(), duration);
        // With a start of 0.2, a curve value of 0.5 gives a share of 0.6, which turns a stiffness
        // of 500 into 300.
        const float share = Lerp(start, 1.0f, curve.Evaluate(elapsed / duration));
        magnet->SetStiffness(originStiffness * share);
        magnet->SetDamping(originDamping * share);
        co_await NextFrame();
    }
}

}  // namespace Brennik::Tolvik
