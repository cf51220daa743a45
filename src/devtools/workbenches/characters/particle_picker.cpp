/*
 * Takes hold of a particle when a touch begins, drags it while touches last and lets go when none
 * remain. `OnUpdate` picks and releases, `OnFixedUpdate` applies the forces, and a set `body`
 * tells both that something is held.
 */
#include "devtools/workbenches/characters/particle_picker.h"

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {

REGISTER(ParticlePicker)

namespace {

Ray PointerRay() { return Camera::Main()->ScreenToRay(Input::PointerPosition()); }

}  // namespace

void ParticlePicker::OnUpdate() {
    if (!body && std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::phase) > 0) {
        Pick();
    } else if (body && Input::Touches().empty()) {
        body = {};
        OnParticleReleased();
    }
}

void ParticlePicker::Pick() {
    const Ray ray = PointerRay();
    for (const Ref<SoftBody>& candidate : Scenes::FindAll<SoftBody>()) {
        for (int i = 0; i < candidate->ParticleCount(); ++i) {
            const Vec3 position = candidate->ParticlePosition(i);
            const float along = glm::dot(position - ray.origin, ray.direction);
            // The particle must be near the ray and, once one is found, closer along it: after one
            // at 4, another at 5 is passed over.
            if (glm::distance(ray.At(along), position) > reach || (body && along >= distance)) continue;
            body = candidate;
            particle = i;
            distance = along;
        }
    }
    if (body) OnParticlePicked();
}

void ParticlePicker::OnFixedUpdate() {
    if (!body) return;
    ParticleSolver& solver = body->Solver();
    const Vec3 held = solver.Position(particle);
    // The limit of 1 keeps a fast swipe from pulling harder than `stiffness`.
    const Vec3 pull = ClampLength(PointerRay().At(distance) - held, 1) * stiffness;
    for (int i = 0; i < solver.Count(); ++i) {
        if (glm::distance(solver.Position(i), held) > grip) continue;
        // Times the mass, so light and heavy particles speed up alike.
        solver.AddExternalForce(i, (pull - solver.Velocity(i) * damping) * solver.Mass(i));
    }
}

}  // namespace Brennik::Tolvik
