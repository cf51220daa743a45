#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/softbody/particle_contacts.h"
#include "engine/softbody/shape_matching.h"

namespace Brennik::Engine {

struct SolverSettings {
    int substeps = 4;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    Elasticity elasticity;
    float damping = 2.0f;  // per second, on wobble and spin only: the body as a whole flies freely
    float friction = 0.8f;
    float maxSpeed = 60.0f;

    bool operator==(const SolverSettings&) const = default;

    REFLECT_RECORD(substeps, gravity, elasticity, damping, friction, maxSpeed)
};

/// Accelerates one particle by `stiffness` times its way to the target, less `damping` times its velocity.
struct ParticleSpring {
    int particle = 0;
    Vec3 target;
    float stiffness = 0.0f;
    float damping = 0.0f;
};

/// Simulates the particles of one soft body in world space, in small substeps of one pass each.
/// See Macklin et al., "Small Steps in Physics Simulation" (2019).
class ParticleSolver {
public:
    ParticleSolver(std::vector<Vec3> restPoints, const std::vector<std::vector<int>>& clusters, float radius);

    /// Puts the body at rest, in its rest form, and forgets pending forces.
    void Place(const Mat4& localToWorld);
    /// Takes effect at the next `Place`.
    void SetMass(int particle, float mass) {
        ++changes;
        masses[particle] = mass;
    }

    /// Everything that the body could touch in the next step lies in this box.
    Bounds Reach(float dt, const SolverSettings& settings);
    /// Advances by `dt` and uses up the external forces. Call `Reach` first, to find the colliders.
    void Step(float dt, const SolverSettings& settings, std::span<const ColliderGeometry> colliders);

    int Count() const { return static_cast<int>(positions.size()); }
    float Radius() const { return radius; }
    float Mass(int particle) const { return masses[particle]; }
    float TotalMass() const { return totalMass; }
    Vec3 RestPoint(int particle) const { return restPoints[particle]; }
    Vec3 Position(int particle) const { return Vec3(positions[particle]); }
    /// Where a particle was when a share `blend` of the last step had passed.
    Vec3 Position(int particle, float blend) const;
    Vec3 Velocity(int particle) const { return Vec3(velocities[particle]); }
    /// The box around all particles, their radius included.
    Bounds GetBounds() const;
    std::span<const ParticleContact> Contacts() const { return contacts.List(); }
    /// How far out of shape the most deformed part is, in world units.
    float Strain() const { return shape.Strain(); }
    /// Counts the steps, forces, springs and placings so far: whatever a step starts from.
    unsigned Changes() const { return changes; }

    /// Forces last for the next step only. One that is not finite is ignored.
    void SetExternalForce(int particle, Vec3 force);
    void AddExternalForce(int particle, Vec3 force);
    /// For the next step, in place of the particle's external force so far. It is worked out anew in each substep: a
    /// spring's force held for a whole step lags behind a quivering particle, and feeds the quiver until it blows up.
    void SetSpring(const ParticleSpring& spring);
    /// Spreads a force over the whole body, so that it accelerates evenly.
    void AddForce(Vec3 force);
    void AddImpulse(Vec3 impulse) { AddVelocity(impulse / totalMass); }
    void AddVelocity(Vec3 change);

    int ClusterCount() const { return shape.ClusterCount(); }
    /// One matrix for each cluster, from the space of the rest points to the world, a share `blend` into the last step.
    void PoseClusters(float blend, std::span<Mat4> matrices);

private:
    void PullSprings(float h);
    void Damp(float dt, const SolverSettings& settings);
    void RecoverFromBlowUp();

    float radius;
    unsigned changes = 0;
    float totalMass = 0.0f;
    Mat4 placement{1.0f};
    std::vector<Vec3> restPoints;
    std::vector<float> masses;
    std::vector<float> reach;
    // The fourth components are always 0; they make each vector one register wide.
    std::vector<Vec4> positions;
    std::vector<Vec4> velocities;
    std::vector<Vec4> forces;
    std::vector<Vec4> stepStarts;
    std::vector<Vec4> scratch;
    std::vector<ParticleSpring> springs;
    ShapeMatching shape;
    ParticleContacts contacts;
};

}  // namespace Brennik::Engine
