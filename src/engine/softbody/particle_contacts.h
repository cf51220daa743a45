#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/geometry.h"

namespace Brennik::Engine {

/// A particle touching, or all but touching, a collider during the last step.
struct ParticleContact {
    Vec3 point{0.0f};       // on the collider's surface
    Vec3 normal{0.0f};      // from the collider towards the particle
    float distance = 0.0f;  // the gap between the two; negative inside a trigger
    float shove = 0.0f;     // the impulse that the particle gave a loose body, against the normal
    float time = 0.0f;      // the share of the step that had passed when they first met
    int particle = 0;
    Collider* other = nullptr;  // good until the frame ends
};

/// Keeps particles out of solid colliders, with friction, and lists what they touched, triggers included.
class ParticleContacts {
public:
    ParticleContacts();

    /// Notes which particles can reach which colliders in the step to come. `reach` is how far each may travel.
    void Begin(std::span<const ColliderGeometry> colliders, std::span<const Vec4> positions,
               std::span<const float> reach, float radius);
    /// Corrects the moves of one substep, which covers the shares `from` to `to` of the step.
    void Resolve(std::span<Vec4> starts, std::span<Vec4> ends, std::span<const float> masses, float friction,
                 float from, float to);
    /// Draws up the list from the particles' positions before and after the step.
    void End(std::span<const Vec4> before, std::span<const Vec4> after, float substepTime);

    /// Collider by collider, and for each the earliest first.
    std::span<const ParticleContact> List() const { return contacts; }

private:
    struct Candidate {
        int particle = 0;
        bool pressed = false;
        float shove = 0.0f;  // mass times correction, summed over the substeps
        float time = 1.0f;
        Separation nearest;  // in world space; as of the first touch, or the latest look before any
        Vec3 point{0.0f};
    };

    struct Obstacle {
        const ColliderGeometry* geometry = nullptr;
        int first = 0;
        int count = 0;
        Vec3 shoved{0.0f};  // how far the particles have pushed a loose body aside in this step
    };

    std::span<Candidate> CandidatesOf(const Obstacle& obstacle);
    void SweepTrigger(const ColliderGeometry& trigger, Candidate& candidate, Vec3 before, Vec3 after) const;

    float radius = 0.0f;
    std::vector<Obstacle> obstacles;
    std::vector<Candidate> candidates;
    std::vector<ParticleContact> contacts;
};

}  // namespace Brennik::Engine
