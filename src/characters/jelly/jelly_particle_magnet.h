#pragma once

#include "characters/jelly/jelly_initializable.h"
#include "characters/jelly/particle_category.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

ENUMERATION(ParticleType, Single, Cluster)

/// A component that stands for the place on the body that its object is named after.
class ParticleItem : public Component {
public:
    void OnValidate() override;

    ParticleCategory Category() const { return category; }
    ParticleType Type() const { return type; }

private:
    ParticleCategory category = ParticleCategory::Unspecified;
    ParticleType type = ParticleType::Single;

    REFLECT(ParticleItem, Component, category, type)
};

/// A spring that pulls one particle towards its own object. Characters are held up and posed by nothing else.
class JellyParticleMagnet : public ParticleItem, public IJellyActorDependency, public IJellyParticleDependency {
public:
    Event<> onInitialized;

    void SetActor(Ref<SoftBody> value) override { actor = value; }
    void SetParticles(const ParticleData& data) override { particleData = &data; }
    int Priority() const override { return 97; }
    Routine Initialize() override;
    bool Initialized() const { return particleIndex >= 0; }

    /// Where the particle is. Until the magnet has one, where the magnet is.
    Vec3 Position() const;
    /// The same between two steps, as the body is drawn.
    Vec3 DrawnPosition() const;
    Vec3 Velocity() const;
    Vec3 TargetPosition() const { return object->Position(); }
    Vec3 InitialLocalTargetPosition() const { return initialLocalTargetPosition; }
    Vec3 InitialTargetPosition() const { return object->Parent()->ToWorld(initialLocalTargetPosition); }
    void SetOffset(Vec3 offset) { object->SetLocalPosition(initialLocalTargetPosition + offset); }

    float Stiffness() const { return springStiffness; }
    void SetStiffness(float value) { springStiffness = value; }
    float Damping() const { return springDamping; }
    void SetDamping(float value) { springDamping = value; }
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }

    void OnFixedUpdate() override;
    void OnGizmosSelected() override;

private:
    float springStiffness = 500;
    float springDamping = 50;
    bool active = false;
    float mass = 1;  // given to its particle: the spring accelerates that one alone, so a heavy one lifts more

    Ref<SoftBody> actor;
    const ParticleData* particleData = nullptr;
    int particleIndex = -1;
    Vec3 initialLocalTargetPosition;

    REFLECT(JellyParticleMagnet, ParticleItem, springStiffness, springDamping, active, mass)
};

/// Slackens the magnet on its object when the character falls, then lets it firm up again.
class JellyParticleMagnetAnimation : public Component {
public:
    void OnCreate() override;
    void Execute();
    bool IsPlaying() const { return routine.IsRunning(); }

private:
    Routine Ramp();

    Curve curve = Curve::Constant(1);
    float duration = 2;
    float start = 0.2f;  // the share of its strength that the magnet keeps where the curve is 0

    Ref<JellyParticleMagnet> magnet;
    float originStiffness = 0;
    float originDamping = 0;
    RoutineHandle routine;

    REFLECT(JellyParticleMagnetAnimation, Component, curve, duration, start)
};

}  // namespace Brennik::Tolvik
