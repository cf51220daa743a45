/*
 * Lends out one-shot effects through a table of pools that all callers share. A pool enters the
 * table when it starts, so a fetch before that yields nothing. Fetching marks the effect with its
 * type, and once its particles are gone that mark leads it back to the pool.
 */
#include "stage/effects/misc_particle_pool.h"

namespace Brennik::Tolvik {

REGISTER(MiscParticleController)
REGISTER(MiscParticlePool)

namespace {
std::map<ParticleSystemType, Ref<MiscParticlePool>> pools;
}

void MiscParticleController::PlayAndReturnToPool() {
    Play();
    Start(ReturnWhenDone());
}

Routine MiscParticleController::ReturnWhenDone() {
    for (bool playing = true; playing;) {
        playing = ParticleCount() != 0;
        // This wait also follows a count of 0, so the effect goes back a second after it was found
        // empty.
        co_await Seconds(1);
    }
    MiscParticlePoolSelector::Return(this);
}

void MiscParticlePool::OnStart() { MiscParticlePoolSelector::Register(this); }

void MiscParticlePoolSelector::Register(Ref<MiscParticlePool> pool) { pools[pool->ParticleType()] = pool; }

Ref<MiscParticleController> MiscParticlePoolSelector::Fetch(ParticleSystemType type) {
    const Ref<MiscParticleController> item = pools[type] ? pools[type]->Fetch() : nullptr;
    if (item) item->SetType(type);
    return item;
}

void MiscParticlePoolSelector::Return(Ref<MiscParticleController> item) {
    if (!item) return;
    // Without a pool for its type, the effect is left as it is.
    if (const Ref<MiscParticlePool> pool = pools[item->ParticleType()]) pool->Return(item);
}

}  // namespace Brennik::Tolvik
