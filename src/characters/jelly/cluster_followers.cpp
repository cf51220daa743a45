/*
 * Averages the current positions of one cluster of particles and can keep an object at that mean.
 * The set-up hands over the particle indices and the actor separately, and until both have arrived
 * there is no mean to work with.
 */
#include "characters/jelly/cluster_followers.h"

#include "characters/jelly/particle_data.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {

REGISTER(JellyBodyPart)
REGISTER(JellyCenterOfMass)

void ClusterFollower::SetParticles(const ParticleData& data) { particleIndices = data.GetCluster(positionCluster); }

std::optional<Vec3> ClusterFollower::Mean() const {
    if (!actor || particleIndices.empty()) return std::nullopt;
    Vec3 sum;
    for (const int index : particleIndices) sum += actor->ParticlePosition(index);
    return sum / float(particleIndices.size());
}

void ClusterFollower::OnGizmosSelected() {
    const std::optional<Vec3> mean = Mean();
    if (!mean) return;
    Gizmos::SetColor(Color::Green);
    Gizmos::Sphere(*mean, 0.1f);
    Gizmos::SetColor(Color::Red);
    for (const int index : particleIndices) Gizmos::Sphere(actor->ParticlePosition(index), 0.1f);
}

Routine JellyCenterOfMass::Follow() {
    while (true) {
        // Without a mean the object stays where it is and the loop tries again after the next
        // step, so the routine may start before the set-up.
        if (const std::optional<Vec3> mean = Mean()) object->SetPosition(*mean);
        co_await FixedStep();
    }
}

}  // namespace Brennik::Tolvik
