/*
 * Advances the particles of one soft body in equal substeps: each predicts positions, lets shape
 * matching and contacts work on them, and reads the velocity back from the distance covered.
 * `Reach` has to run before `Step`, as it fills the distances that the contacts start from. Forces
 * and springs gather between steps and are used up by one, while `stepStarts` and `positions` keep
 * its two ends for blending. Steps, placings, forces and springs raise `changes`, by which a
 * caller can tell whether a copy still matches.
 */
#include "engine/softbody/particle_solver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Brennik::Engine {
namespace {

constexpr float slack = 0.06f;  // what the elastic forces may add to a particle's travel in one step
constexpr float worldLimit = 1e5f;

Vec4 Limited(Vec4 vector, float limit) {
    const float square = glm::dot(vector, vector);
    return square > limit * limit ? vector * (limit / std::sqrt(square)) : vector;
}

}  // namespace

ParticleSolver::ParticleSolver(std::vector<Vec3> points, const std::vector<std::vector<int>>& clusters, float radius)
    : radius(radius),
      restPoints(std::move(points)),
      masses(restPoints.size(), 1.0f),
      reach(restPoints.size()),
      positions(restPoints.size()),
      velocities(restPoints.size()),
      forces(restPoints.size()),
      scratch(restPoints.size()),
      shape(clusters) {
    Place(Mat4(1.0f));
}

void ParticleSolver::Place(const Mat4& localToWorld) {
    ++changes;
    placement = localToWorld;
    for (int i = 0; i < Count(); i++) positions[i] = Vec4(Vec3(placement * Vec4(restPoints[i], 1.0f)), 0.0f);
    stepStarts = positions;
    std::ranges::fill(velocities, Vec4(0.0f));
    std::ranges::fill(forces, Vec4(0.0f));
    springs.clear();
    totalMass = std::accumulate(masses.begin(), masses.end(), 0.0f);
    shape.SetRest(positions, masses);
}

Bounds ParticleSolver::Reach(float dt, const SolverSettings& settings) {
    float furthest = 0.0f;
    for (int i = 0; i < Count(); i++) {
        // Adding the lengths covers the worst case, a force along the velocity: speed 3, force 20,
        // mass 2 and `dt` 0.02 give 3.2, so a reach of 0.064.
        const float speed = glm::length(velocities[i]) + glm::length(forces[i]) * dt / masses[i];
        reach[i] = std::min(speed, settings.maxSpeed) * dt;
        furthest = std::max(furthest, reach[i]);
    }
    for (const ParticleSpring& spring : springs) {
        const float way = glm::distance(spring.target, Position(spring.particle));
        reach[spring.particle] += way * std::min(spring.stiffness * dt * dt, 1.0f);
        furthest = std::max(furthest, reach[spring.particle]);
    }
    // A fast particle drags its slow neighbours along within the step.
    for (float& own : reach) own = std::max(own, furthest * 0.5f) + slack;
    const Bounds bounds = GetBounds();
    return Bounds::FromCorners(bounds.Min() - (furthest + slack + radius), bounds.Max() + (furthest + slack + radius));
}

void ParticleSolver::Step(float dt, const SolverSettings& settings, std::span<const ColliderGeometry> colliders) {
    ++changes;
    const int count = Count();
    const int substeps = std::max(settings.substeps, 1);
    const float h = dt / static_cast<float>(substeps);
    stepStarts = positions;
    contacts.Begin(colliders, positions, reach, radius);

    std::vector<Vec4>& kicks = forces;  // from here on: the change of velocity in each substep
    const Vec4 gravity(settings.gravity, 0.0f);
    // Each entry is read as a force and overwritten as a kick. Gravity is not divided by the mass,
    // as it accelerates every particle alike.
    for (int i = 0; i < count; i++) kicks[i] = Limited(forces[i] * (h / masses[i]) + gravity * h, settings.maxSpeed);

    for (int substep = 0; substep < substeps; substep++) {
        PullSprings(h);
        for (int i = 0; i < count; i++) {
            scratch[i] = positions[i];
            positions[i] += (velocities[i] + kicks[i]) * h;
        }
        shape.Project(positions, settings.elasticity, h);
        const float share = 1.0f / static_cast<float>(substeps);
        const float from = static_cast<float>(substep) * share;
        // Contacts come after the shape pass, so that they work on positions which its corrections
        // have already moved. With four substeps, the second covers the shares 0.25 to 0.5 of the
        // step.
        contacts.Resolve(scratch, positions, masses, settings.friction, from, from + share);
        // Every correction turns into velocity this way, and the kicks need no separate addition:
        // 0.01 covered in an `h` of 0.005 makes a speed of 2. This needs a `dt` above zero.
        for (int i = 0; i < count; i++) velocities[i] = (positions[i] - scratch[i]) * (1.0f / h);
    }

    std::ranges::fill(forces, Vec4(0.0f));
    springs.clear();
    Damp(dt, settings);
    RecoverFromBlowUp();
    contacts.End(stepStarts, positions, h);
}

// An implicit step, which is stable for any stiffness and damping.
void ParticleSolver::PullSprings(float h) {
    for (const auto& [particle, target, stiffness, damping] : springs) {
        const Vec4 pull = (Vec4(target, 0.0f) - positions[particle]) * (stiffness * h);
        // Solved for the velocity at the end of the substep, so the divisor grows with the
        // stiffness. From rest, at distance 1 with stiffness 100, no damping and `h` 0.1, the pull
        // is 10 and the divisor 2: a speed of 5, which covers half the way.
        velocities[particle] = (velocities[particle] + pull) / (1.0f + (damping + stiffness * h) * h);
    }
}

void ParticleSolver::Damp(float dt, const SolverSettings& settings) {
    Vec4 mean(0.0f);
    for (int i = 0; i < Count(); i++) mean += velocities[i] * masses[i];
    mean /= totalMass;
    // The exponential makes the loss independent of how time is cut into steps; damping 2 over
    // 0.02 keeps about 0.96.
    const float kept = std::exp(-settings.damping * dt);
    for (Vec4& velocity : velocities) velocity = Limited(mean + (velocity - mean) * kept, settings.maxSpeed);
}

// Nothing known leads here but a collider with broken numbers; the body then starts afresh where it last was.
void ParticleSolver::RecoverFromBlowUp() {
    Vec4 sum(0.0f);
    for (const Vec4& position : positions) sum += glm::abs(position);
    // NaN makes this comparison false, so it leads to the recovery as well.
    if (sum.x + sum.y + sum.z < worldLimit * static_cast<float>(Count())) return;

    Mat4 lastGood = placement;
    // Shifts the placement by as much as the first particle had strayed from it when the step
    // began; any turn since then is lost.
    lastGood[3] += stepStarts[0] - Vec4(Vec3(placement * Vec4(restPoints[0], 1.0f)), 0.0f);
    Place(lastGood);
    contacts.Begin({}, positions, reach, radius);
}

Vec3 ParticleSolver::Position(int particle, float blend) const {
    return Vec3(glm::mix(stepStarts[particle], positions[particle], blend));
}

Bounds ParticleSolver::GetBounds() const {
    Vec4 low(worldLimit), high(-worldLimit);
    for (const Vec4& position : positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    return Bounds::FromCorners(Vec3(low) - radius, Vec3(high) + radius);
}

void ParticleSolver::SetExternalForce(int particle, Vec3 force) {
    ++changes;
    if (IsFinite(force)) forces[particle] = Vec4(force, 0.0f);
}

void ParticleSolver::AddExternalForce(int particle, Vec3 force) {
    // The sum is checked as a whole, so one that overflows leaves the earlier force standing.
    SetExternalForce(particle, Vec3(forces[particle]) + force);
}

void ParticleSolver::SetSpring(const ParticleSpring& spring) {
    ++changes;
    if (!IsFinite(spring.target)) return;
    forces[spring.particle] = Vec4(0.0f);
    std::erase_if(springs, [&](const ParticleSpring& other) { return other.particle == spring.particle; });
    springs.push_back(spring);
}

void ParticleSolver::AddForce(Vec3 force) {
    for (int i = 0; i < Count(); i++) AddExternalForce(i, force * (masses[i] / totalMass));
}

void ParticleSolver::AddVelocity(Vec3 change) {
    ++changes;
    if (!IsFinite(change)) return;
    for (Vec4& velocity : velocities) velocity += Vec4(change, 0.0f);
}

void ParticleSolver::PoseClusters(float blend, std::span<Mat4> matrices) {
    for (int i = 0; i < Count(); i++) scratch[i] = glm::mix(stepStarts[i], positions[i], blend);
    // `SetRest` took the rest form as placed in the world, so the placement has to carry the rest
    // points there first. `scratch` also serves `Step`, so the two must not run at once on one
    // solver.
    for (int c = 0; c < ClusterCount(); c++) matrices[c] = shape.Deformation(c, scratch) * placement;
}

}  // namespace Brennik::Engine
