#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {
class SoftBody;
}

namespace Brennik::Tolvik {

/// Lets the pointer take any soft body by the particle under it, and drag it about.
class ParticlePicker : public Component {
public:
    Event<> OnParticlePicked;
    Event<> OnParticleReleased;

    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void Pick();

    float reach = 0.15f;  // how near to a particle the pointer must be
    float grip = 0.3f;    // the radius of the handful that is pulled along
    float stiffness = 600;
    float damping = 25;

    Ref<SoftBody> body;
    int particle = 0;
    float distance = 0;  // from the camera

    REFLECT(ParticlePicker, Component, reach, grip, stiffness, damping)
};

}  // namespace Brennik::Tolvik
