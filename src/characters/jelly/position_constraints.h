#pragma once

#include "characters/jelly/jelly_particle_magnet.h"

namespace Brennik::Tolvik {

/// Keeps its object at a point between the particles of two magnets.
class JellyParticleConstraint : public Component {
public:
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnGizmosSelected() override;

private:
    bool HasSources() const { return sourceA && sourceB && sourceA->Initialized() && sourceB->Initialized(); }

    Ref<JellyParticleMagnet> sourceA;
    Ref<JellyParticleMagnet> sourceB;
    float weight = 1;   // 0 is A, 1 is B
    float damping = 1;  // 0 sits on the point, 1 never moves

    REFLECT(JellyParticleConstraint, Component, sourceA, sourceB, weight, damping)
};

/// Keeps its object where another one is.
class CustomPositionConstraint : public Component {
public:
    NESTED_ENUMERATION(UpdateMode, Update, FixedUpdate, LateUpdate)

    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }

    void OnUpdate() override { Follow(UpdateMode::Update); }
    void OnFixedUpdate() override { Follow(UpdateMode::FixedUpdate); }
    void OnLateUpdate() override { Follow(UpdateMode::LateUpdate); }

private:
    void Follow(UpdateMode now) {
        if (active && updateMode == now) object->SetPosition(target->Position());
    }

    Ref<Object> target;
    UpdateMode updateMode = UpdateMode::FixedUpdate;
    bool active = false;

    REFLECT(CustomPositionConstraint, Component, target, updateMode, active)
};

}  // namespace Brennik::Tolvik
