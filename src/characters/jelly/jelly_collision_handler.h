#pragma once

#include <span>

#include "characters/jelly/jelly_collision.h"
#include "characters/jelly/jelly_initializable.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class HitAreaDataCollection;

/// Knows the hit area and damage multiplier of each of a character's particles.
class ParticleController : public Component, public IJellyParticleDependency {
public:
    void SetParticles(const ParticleData& data) override;
    Routine Initialize() override { return {}; }
    int Priority() const override { return 1; }

    bool Initialized() const { return !indices.empty(); }
    /// None for a particle outside every hit area.
    std::optional<JellyParticleInfo> GetParticleInfo(int actorIndex) const;

private:
    Ref<HitAreaDataCollection> hitAreaCollection;
    std::vector<std::optional<JellyParticleInfo>> indices;

    REFLECT(ParticleController, Component, hitAreaCollection)
};

/// Turns the contacts of each step into enter, stay and exit calls on whoever registered the collider.
class JellyCollisionHandler : public Component, public IJellyActorDependency {
public:
    static constexpr float REAL_CONTACT_DISTANCE = 0.02f;

    void SetActor(Ref<SoftBody> actor) override { data.actor = actor; }
    Routine Initialize() override;
    int Priority() const override { return 2; }
    void OnDisable() override;

private:
    struct Touch {
        Ref<Collider> other;
        bool seen = true;  // in this step
    };

    void OnContacts(std::span<const ParticleContact> contacts);
    void Report(const ParticleContact& contact);
    void ReportExit(Ref<Collider> other);

    Ref<ParticleController> particleController;
    JellyCollisionData data;
    std::vector<Touch> touches;

    REFLECT(JellyCollisionHandler, Component, particleController)
};

}  // namespace Brennik::Tolvik
