/*
 * Times the engine's particle solver on a cube resting on a floor, and the same cube as a Bullet
 * soft body for comparison. Both use the same points, time step, substeps and settling time, so a
 * change to one side must be matched on the other. The reported heights show whether each cube
 * still stands.
 */
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/softbody/cluster_layout.h"
#include "engine/softbody/lattice_data.h"
#include "engine/softbody/particle_solver.h"

namespace Brennik::Engine {
namespace {

constexpr float dt = 0.02f;
constexpr int substeps = 5;
constexpr int settlingSteps = 100;
constexpr float spacing = 0.25f;

// Numbers the points along x first, then y, then z. With a side of 7, point 50 is at (1, 0, 1),
// which the half-cell offset and the spacing turn into (0.375, 0.125, 0.375).
LatticeData Cube(int side) {
    LatticeData lattice{.spacing = spacing, .areaNames = {"All"}};
    for (int i = 0; i < side * side * side; i++) {
        lattice.points.push_back((Vec3(i % side, i / side % side, i / (side * side)) + 0.5f) * spacing);
        lattice.areas.push_back(0);
    }
    return lattice;
}

void StepCube(benchmark::State& state, int side) {
    const LatticeData lattice = Cube(side);
    ParticleSolver solver(lattice.points, ClusterLayout(lattice, 2.6f).Clusters(), spacing / 2);
    const SolverSettings settings{.substeps = substeps};
    // Half a unit down with a half height of 0.5, so the floor's top is at 0, and the lowest
    // points start half a spacing above it.
    const Pose below{.position = {0.0f, -0.5f, 0.0f}};
    const Solid box{ColliderShape::Box, {20.0f, 0.5f, 20.0f}};
    const ColliderGeometry floor[] = {
        {.solid = box, .previous = below, .current = below, .sweptBounds = box.BoundsAt(below), .friction = 0.6f}};
    // The result of Reach isn't needed here, but its cost belongs to a step, so the compiler is
    // kept from dropping it.
    const auto step = [&] {
        benchmark::DoNotOptimize(solver.Reach(dt, settings));
        solver.Step(dt, settings, floor);
    };
    // 100 steps of 0.02 are two simulated seconds, in which the cube comes to rest before the
    // timing.
    for (int i = 0; i < settlingSteps; i++) step();
    for (auto _ : state) step();
    state.counters["particles"] = solver.Count();
    state.counters["height"] = solver.GetBounds().Max().y;
}

void SoftBodyCube343(benchmark::State& state) { StepCube(state, 7); }
void SoftBodyCubeBySide(benchmark::State& state) { StepCube(state, static_cast<int>(state.range(0))); }

/// The yardstick: the same cube in the rigid-body library's own soft bodies, linked along its edges and face diagonals
/// (the fewest links with which it stands), with the same substeps of one pass each.
void BulletSoftBodyCube343(benchmark::State& state) {
    // The world keeps pointers to these four, so they are declared before it and destroyed after
    // it.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &constraints, &configuration);
    world.getWorldInfo().m_gravity = {0.0f, -9.81f, 0.0f};

    btBoxShape box({20.0f, 0.5f, 20.0f});
    // Zero mass makes a body static in Bullet.
    btRigidBody floor(0.0f, nullptr, &box);
    floor.getWorldTransform().setOrigin({0.0f, -0.5f, 0.0f});
    world.addRigidBody(&floor);

    std::vector<btVector3> points;
    for (const Vec3& point : Cube(7).points) points.emplace_back(point.x, point.y, point.z);
    const int count = static_cast<int>(points.size());
    btSoftBody cube(&world.getWorldInfo(), count, points.data(), nullptr);
    for (int a = 0; a < count; a++) {
        // Stopping below a visits each pair once and never links a point to itself.
        for (int b = 0; b < a; b++) {
            // The limit is 0.375: edges of 0.25 and face diagonals of about 0.354 are linked, but
            // space diagonals of about 0.433 are not.
            if (points[a].distance(points[b]) < spacing * 1.5f) cube.appendLink(a, b);
        }
    }
    cube.m_cfg.piterations = 1;
    cube.getCollisionShape()->setMargin(spacing / 2);
    world.addSoftBody(&cube);

    const auto step = [&] {
        // With 0 as the maximum of substeps, Bullet advances by exactly the time given, here
        // 0.004, instead of dividing it into fixed steps of its own.
        for (int i = 0; i < substeps; i++) world.stepSimulation(dt / substeps, 0);
    };
    for (int i = 0; i < settlingSteps; i++) step();
    for (auto _ : state) step();
    state.counters["height"] = cube.m_bounds[1].y();
    // Both bodies are taken out while they still exist, since the cube is destroyed before the
    // world that points to it.
    world.removeSoftBody(&cube);
    world.removeRigidBody(&floor);
}

BENCHMARK(SoftBodyCube343)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletSoftBodyCube343)->Unit(benchmark::kMicrosecond);
// A side of 11 gives 1331 particles, nearly four times the 343 of the smaller cube.
BENCHMARK(SoftBodyCubeBySide)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brennik::Engine
