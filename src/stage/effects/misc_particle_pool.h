#pragma once

#include "framework/pools/component_pool.h"
#include "stage/effects/particle_effects.h"

namespace Brennik::Tolvik {

ENUMERATION(ParticleSystemType, None, Confetti, BulletDust, BulletSplash)

/// A pooled one-shot effect.
class MiscParticleController : public ParticleSystemController<ParticleSystemType> {
public:
    void PlayAndReturnToPool();

private:
    Routine ReturnWhenDone();
};

/// Lends out the effects of one type.
class MiscParticlePool : public Pools::ComponentPool<MiscParticleController> {
public:
    void OnStart() override;

    ParticleSystemType ParticleType() const { return particleType; }

private:
    ParticleSystemType particleType = ParticleSystemType::None;

    REFLECT(MiscParticlePool, Pools::PoolBase, particleType)
};

/// Finds the pool of each type: the one that registered last, while it lives.
namespace MiscParticlePoolSelector {

void Register(Ref<MiscParticlePool> pool);
/// An active effect that isn't playing yet; none when no pool serves the type.
Ref<MiscParticleController> Fetch(ParticleSystemType type);
void Return(Ref<MiscParticleController> item);

}  // namespace MiscParticlePoolSelector
}  // namespace Brennik::Tolvik
