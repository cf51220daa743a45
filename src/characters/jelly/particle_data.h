#pragma once

#include <array>
#include <vector>

#include "characters/jelly/particle_category.h"
#include "engine/core/math.h"

namespace Brennik::Engine {
struct LatticeData;
}

namespace Brennik::Tolvik {

/// Which particles of a body make up each category.
class ParticleData {
public:
    struct Group {
        int single = -1;           // the particle that a magnet of this category holds
        std::vector<int> cluster;  // the particles of its region
        Vec3 initialPosition;      // where its magnet starts, in its parent's space; zero puts it on its particle
    };

    /// Magnets take the particle nearest to their landmark, and regions follow the areas of the figure.
    static ParticleData FromLattice(const LatticeData& lattice);

    int ParticlesInActor() const { return particlesInActor; }
    int GetSingle(ParticleCategory category) const { return Of(category).single; }
    const std::vector<int>& GetCluster(ParticleCategory category) const { return Of(category).cluster; }
    Vec3 GetInitialPosition(ParticleCategory category) const { return Of(category).initialPosition; }
    void SetSingle(ParticleCategory category, int particle) { Of(category).single = particle; }
    void SetCluster(ParticleCategory category, std::vector<int> cluster) { Of(category).cluster = std::move(cluster); }
    void SetInitialPosition(ParticleCategory category, Vec3 position) { Of(category).initialPosition = position; }

private:
    Group& Of(ParticleCategory category) { return data.at(size_t(category)); }
    const Group& Of(ParticleCategory category) const { return data.at(size_t(category)); }

    int particlesInActor = 0;
    std::array<Group, size_t(ParticleCategory::DeadMeatTriangle) + 1> data;
};

}  // namespace Brennik::Tolvik
