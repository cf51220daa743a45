#pragma once

#include "engine/render/particles/particle_system.h"

namespace Brennik::Tolvik {

/// An effect that can be played again and again.
class IParticleEffect {
public:
    virtual ~IParticleEffect() = default;

    virtual void Play() = 0;
    virtual void Play(Vec3 position, Vec3 forward) = 0;
};

/// Plays the particle system on its object, with those below it.
class ParticleEffect : public Component, public IParticleEffect {
public:
    void Play() override;
    void Play(Vec3 position, Vec3 forward) override;
};

ENUMERATION(CharacterParticleCategory, JumpParticles)

struct ParticleSystemList {
    CharacterParticleCategory test = CharacterParticleCategory::JumpParticles;  // only a label: the position counts
    std::vector<Ref<ParticleSystem>> particles;

    REFLECT_RECORD(test, particles)
};

/// A character's own effects, by category.
class CharacterParticleEffects : public Component {
public:
    void Play(CharacterParticleCategory category);
    void Stop(CharacterParticleCategory category);
    void Clear(CharacterParticleCategory category);
    void StopAll();
    void ClearAll();

private:
    std::vector<ParticleSystemList> particleList;

    REFLECT(CharacterParticleEffects, Component, particleList)
};

/// The particle systems in and below an object, played as one.
class ParticleSystemGroup : public Component {
public:
    void OnCreate() override;

    void Play();
    int ParticleCount() const;

protected:
    std::vector<Ref<ParticleSystem>> systems;
};

/// An effect that knows which type it was lent out as.
template <class T>
class ParticleSystemController : public ParticleSystemGroup {
public:
    T ParticleType() const { return particleType; }
    void SetType(T type) { particleType = type; }

private:
    T particleType{};
};

}  // namespace Brennik::Tolvik
