#pragma once

#include "engine/core/routine.h"

namespace Brennik::Engine {
class SoftBody;
}

namespace Brennik::Tolvik {

class ParticleData;

/// A component that the `SoftbodyController` above it sets up, lowest priority first, before the body simulates.
class IJellyInitializable {
public:
    virtual ~IJellyInitializable() = default;
    virtual Routine Initialize() = 0;
    virtual int Priority() const = 0;
};

/// Is handed the particle data, which lives as long as the controller, before anything is initialised.
class IJellyParticleDependency : public virtual IJellyInitializable {
public:
    virtual void SetParticles(const ParticleData& data) = 0;
};

/// Is handed the soft body, and with it its solver, before anything is initialised.
class IJellyActorDependency : public virtual IJellyInitializable {
public:
    virtual void SetActor(Ref<SoftBody> actor) = 0;
};

}  // namespace Brennik::Tolvik
