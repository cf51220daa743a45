#pragma once

#include "characters/body/body_part.h"
#include "characters/jelly/jelly_initializable.h"
#include "characters/jelly/particle_category.h"
#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

/// A component that knows the mean position of one cluster of particles.
class ClusterFollower : public Component, public IJellyParticleDependency, public IJellyActorDependency {
public:
    void SetParticles(const ParticleData& data) override;
    void SetActor(Ref<SoftBody> value) override { actor = value; }
    Routine Initialize() override { return {}; }
    int Priority() const override { return 1; }
    void OnGizmosSelected() override;

protected:
    explicit ClusterFollower(ParticleCategory cluster) : positionCluster(cluster) {}

    /// None before the set-up, and for an empty cluster.
    std::optional<Vec3> Mean() const;

private:
    ParticleCategory positionCluster;
    Ref<SoftBody> actor;
    std::vector<int> particleIndices;

    REFLECT(ClusterFollower, Component, positionCluster)
};

/// A place on the soft body that a bot can aim at.
class JellyBodyPart : public ClusterFollower, public IBodyPart {
public:
    JellyBodyPart() : ClusterFollower(ParticleCategory::HeadTriangle) {}

    HitArea BodyPartType() const override { return hitArea; }
    Vec3 Position() const override { return Mean().value_or(object->Position()); }

private:
    HitArea hitArea = HitArea::Unspecified;

    REFLECT(JellyBodyPart, ClusterFollower, hitArea)
};

/// Keeps its object in the middle of the soft body: what opponents turn to, and what the camera follows.
class JellyCenterOfMass : public ClusterFollower, public IPoseControllable {
public:
    JellyCenterOfMass() : ClusterFollower(ParticleCategory::CenterOfMass) {}

    Vec3 Position() const override { return object->Position(); }
    Quat FrameRotation() const override { return frameRotation; }
    void SetFrameRotation(Quat rotation) override { frameRotation = rotation; }
    Quat Rotation() const override { return object->Rotation(); }
    void SetRotation(Quat rotation) override { object->SetRotation(rotation); }

    void OnEnable() override { Start(Follow()); }

private:
    Routine Follow();

    Quat frameRotation;

    REFLECT(JellyCenterOfMass, ClusterFollower)
};

}  // namespace Brennik::Tolvik
