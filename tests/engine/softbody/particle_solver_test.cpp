/*
 * Drives the particle solver step by step with blocks of particles and judges it by physical
 * measures: where a body rests, its momentum, bounds and strain, and the contacts it reports.
 * Block makes the lattice, ClusterLayout groups its points into clusters, and Jelly feeds both to
 * a solver and advances it by dt against a list of colliders. The last two tests look at the
 * clusters themselves: how a seam divides them and how they carry a skin.
 */
#include "engine/softbody/particle_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

#include "engine/render/skinned_model.h"
#include "engine/softbody/cluster_layout.h"
#include "engine/softbody/lattice_data.h"

namespace Brennik::Engine {
namespace {

constexpr float dt = 0.02f;
constexpr float spacing = 0.125f;

/// A block of particles standing on y = 0, its left half one area and its right half another.
LatticeData Block(int width, int height, int depth) {
    LatticeData lattice;
    lattice.areaNames = {"Left", "Right"};
    const Vec3 corner = Vec3(1 - width, 1, 1 - depth) * 0.5f;
    for (int i = 0; i < width * height * depth; i++) {
        // Points are centred on x and z, and the lowest layer lies half a spacing up. For a 4 by 4
        // by 4 block the heights run from 0.0625 to 0.4375, which puts the centre at y = 0.25.
        lattice.points.push_back((corner + Vec3(i % width, i / width % height, i / (width * height))) * spacing);
        // True becomes 1, the index of "Right". With an odd width the middle column lies at x = 0
        // and counts as left.
        lattice.areas.push_back(lattice.points.back().x > 0.0f);
    }
    return lattice;
}

ColliderGeometry Moving(Solid solid, Vec3 from, Vec3 to, bool isTrigger = false) {
    ColliderGeometry geometry;
    geometry.solid = solid;
    geometry.previous.position = from;
    geometry.current.position = to;
    // The bounds have to hold the collider at both ends of its move. Extents are half sizes, so
    // they are added on either side.
    geometry.sweptBounds = Bounds::FromCorners(glm::min(from, to) - solid.extents, glm::max(from, to) + solid.extents);
    geometry.friction = 0.6f;
    geometry.isTrigger = isTrigger;
    return geometry;
}

ColliderGeometry Fixed(Solid solid, Vec3 at) { return Moving(solid, at, at); }
ColliderGeometry Floor() { return Fixed({ColliderShape::Box, {50.0f, 0.5f, 50.0f}}, {0.0f, -0.5f, 0.0f}); }

struct Jelly {
    explicit Jelly(const LatticeData& lattice = Block(4, 4, 4))
        : solver(lattice.points, ClusterLayout(lattice, 2.6f).Clusters(), spacing / 2) {}

    void Run(int steps, const std::vector<ColliderGeometry>& colliders = {}) {
        for (int i = 0; i < steps; i++) {
            solver.Reach(dt, settings);
            solver.Step(dt, settings, colliders);
        }
    }

    Vec3 Centre() const { return solver.GetBounds().center; }

    ParticleSolver solver;
    SolverSettings settings;
};

TEST(ParticleSolverTest, ComesToRestOnEveryShape) {
    for (const ColliderShape shape :
         {ColliderShape::Box, ColliderShape::Sphere, ColliderShape::Capsule, ColliderShape::Cylinder}) {
        Jelly jelly;
        const auto ground = Fixed({shape, Vec3(3.0f)}, {0.0f, -3.5f, 0.0f});
        jelly.Run(250, {ground});
        const Vec3 settled = jelly.Centre();
        jelly.Run(250, {ground});
        // The top of the ground lies at -3.5 + 3 = -0.5. The block is four spacings high, 0.5, so
        // its centre rests 0.25 above that.
        EXPECT_NEAR(settled.y, -0.25f, 0.03f);
        EXPECT_LT(glm::distance(jelly.Centre(), settled), 0.002f);
        EXPECT_FALSE(jelly.solver.Contacts().empty());
    }
}

TEST(ParticleSolverTest, AForceActsForOneStepAndKeepsItsMomentum) {
    Jelly jelly;
    jelly.settings.gravity = Vec3(0.0f);
    jelly.solver.AddExternalForce(0, {2000.0f, 0.0f, 0.0f});
    jelly.Run(100);
    Vec3 momentum(0.0f);
    for (int i = 0; i < jelly.solver.Count(); i++) momentum += jelly.solver.Velocity(i);
    // A force of 2000 over one step of 0.02 gives 40, counting each particle as mass one. Had it
    // acted for two steps, the sum would be 80.
    EXPECT_LT(glm::distance(momentum, Vec3(40.0f, 0.0f, 0.0f)), 0.5f);
    EXPECT_LT(jelly.solver.Strain(), 0.002f);
}

TEST(ParticleSolverTest, FrictionStopsASlideAndAMovingFloorCarries) {
    Jelly jelly(Block(6, 2, 6));
    jelly.solver.AddVelocity({2.0f, 0.0f, 0.0f});
    jelly.Run(100, {Floor()});
    const float stopped = jelly.Centre().x;
    EXPECT_NEAR(stopped, 0.29f, 0.1f);  // v² / 2μg

    for (int step = 0; step < 100; step++) {
        // Each move starts where the last one ended, so 100 steps of 0.01 should carry the body
        // along by 1.
        const Vec3 from(0.01f * static_cast<float>(step), -0.5f, 0.0f);
        jelly.Run(1, {Moving(Floor().solid, from, from + Vec3(0.01f, 0.0f, 0.0f))});
    }
    EXPECT_NEAR(jelly.Centre().x - stopped, 1.0f, 0.06f);
}

TEST(ParticleSolverTest, DoesNotFallThroughAThinPlank) {
    Jelly jelly;
    // At 55 a body covers 1.1 in a step of 0.02, while the plank is 0.02 thick, so looking at the
    // end positions alone would miss it.
    jelly.solver.AddVelocity({0.0f, -55.0f, 0.0f});
    const auto plank = Fixed({ColliderShape::Box, {50.0f, 0.01f, 50.0f}}, {0.0f, -3.0f, 0.0f});
    for (int step = 0; step < 50; step++) {
        jelly.Run(1, {plank});
        ASSERT_GT(jelly.solver.GetBounds().Min().y, -3.05f);
    }
}

TEST(ParticleSolverTest, AFastParticleDragsNoSlowNeighbourThroughAThinPlank) {
    // A small body floats just above a plank, and one particle on its top is hit hard downwards: within that one step
    // the particles below, still at rest when the step began, are dragged down as far as the plank.
    for (const float gap : {0.05f, 0.1f}) {
        for (const float force : {10000.0f, 40000.0f}) {
            Jelly jelly(Block(2, 2, 2));
            jelly.settings.gravity = Vec3(0.0f);
            const auto plank = Fixed({ColliderShape::Box, {50.0f, 0.01f, 50.0f}}, {0.0f, -gap, 0.0f});
            // The iterator may outlive the temporary view because an iota view is a borrowed
            // range. Reading it gives the particle's index, the first one among equally high
            // particles.
            const int top = int(std::ranges::max_element(std::views::iota(0, jelly.solver.Count()), {},
                                                         [&](int i) { return jelly.solver.RestPoint(i).y; })[0]);
            jelly.solver.AddExternalForce(top, {0.0f, -force, 0.0f});
            for (int step = 0; step < 20; step++) {
                jelly.Run(1, {plank});
                // The plank's underside is at -gap - 0.01, which leaves 0.02 of give before the
                // test fails.
                ASSERT_GT(jelly.solver.GetBounds().Min().y, -gap - 0.03f)
                    << "through a plank " << gap << " below, hit by " << force << ", in step " << step;
            }
        }
    }
}

TEST(ParticleSolverTest, AFastTriggerIsReportedNearSideFirstAndPushesNothing) {
    Jelly jelly;
    jelly.settings.gravity = Vec3(0.0f);
    // A needle, along the widest gap between the particles.
    jelly.Run(1, {Moving({ColliderShape::Sphere, Vec3(0.001f)}, {2.0f, 0.25f, 0.0f}, {-2.0f, 0.25f, 0.0f}, true)});
    // The needle goes from x = 2 to -2 in one step, clear of the block at both ends, so its
    // contacts can come only from the path between them.
    const auto contacts = jelly.solver.Contacts();
    ASSERT_FALSE(contacts.empty());
    EXPECT_LE(contacts.front().distance, 0.0f);
    // Coming from +x, it meets the outermost column first, at 1.5 spacings from the middle.
    EXPECT_FLOAT_EQ(jelly.solver.RestPoint(contacts.front().particle).x, 1.5f * spacing);
    EXPECT_LT(glm::distance(jelly.Centre(), Vec3(0.0f, 0.25f, 0.0f)), 1e-4f);
}

TEST(ParticleSolverTest, ALightBodyPushesLessThanAHeavyOne) {
    const auto pushed = [](float inverseMass) {
        Jelly jelly;
        jelly.settings.gravity = Vec3(0.0f);
        // The ball's right side ends at -0.3 + 0.2 = -0.1, while the block begins at -0.25, so
        // they overlap by 0.15.
        auto ball = Moving({ColliderShape::Sphere, Vec3(0.2f)}, {-0.5f, 0.25f, 0.0f}, {-0.3f, 0.25f, 0.0f});
        ball.inverseMass = inverseMass;
        jelly.Run(1, {ball});
        // These steps run without the ball and turn the speed gained from the hit into a distance
        // that can be measured.
        jelly.Run(10);
        return jelly.Centre().x;
    };
    EXPECT_GT(pushed(1.0f), 0.0f);
    EXPECT_LT(pushed(1.0f), pushed(0.0f) * 0.2f);
}

TEST(ParticleSolverTest, SurvivesAbsurdInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Jelly jelly;
    jelly.solver.AddExternalForce(1, Vec3(nan));
    jelly.solver.AddVelocity(Vec3(nan));
    jelly.solver.AddExternalForce(2, {1e12f, 0.0f, 0.0f});
    jelly.Run(1, {Floor()});
    auto broken = Floor();
    // The NaN goes in after Floor() has worked out finite swept bounds, so the bounds give no hint
    // that the collider is broken.
    broken.current.position.y = nan;
    jelly.Run(1, {broken});
    jelly.Run(300, {Floor()});
    EXPECT_TRUE(std::isfinite(glm::length(jelly.Centre())));
    EXPECT_LT(jelly.solver.Strain(), 0.01f);
}

TEST(ClusterLayoutTest, ASeamKeepsTwoHalvesApartExceptAtItsJoint) {
    LatticeData lattice = Block(4, 12, 2);
    lattice.landmarks["Hip"] = {0.0f, 1.45f, 0.0f};
    const Seam seams[] = {{"Left", "Right", "Hip"}};
    const ClusterLayout layout(lattice, 2.6f, seams);
    int bridges = 0;
    for (const std::vector<int>& cluster : layout.Clusters()) {
        const auto isRight = [&](int i) { return lattice.areas[i] == 1; };
        if (std::ranges::all_of(cluster, isRight) || std::ranges::none_of(cluster, isRight)) continue;
        bridges++;
        // Hip lies at 1.45, near the top of a block 1.5 high, so a cluster with particles of both
        // areas may not reach into the lower part.
        for (const int particle : cluster) EXPECT_GT(lattice.points[particle].y, 0.7f);
    }
    // Without this, a layout that never joins the halves would pass as well.
    EXPECT_GT(bridges, 0);
}

TEST(ClusterLayoutTest, TheSkinFollowsAPlacedBodyExactly) {
    const LatticeData lattice = Block(3, 8, 3);
    MeshData mesh;
    // The second vertex lies far above the block, whose points end at y = 0.9375, so the skin must
    // also hold away from the lattice.
    mesh.vertices = {{.position = {0.2f, 0.3f, 0.0f}}, {.position = {0.0f, 2.5f, 0.4f}}};
    const std::vector<SkinWeights> skin = ClusterLayout(lattice, 2.6f).Skin(mesh);

    // Jelly builds its clusters from the same lattice and the same 2.6, so the bone indices in
    // skin refer to the solver's clusters.
    Jelly jelly(lattice);
    // The axis has to be of unit length for a pure rotation: 0.36 + 0.64 = 1.
    Mat4 pose = glm::mat4_cast(glm::angleAxis(1.0f, Vec3(0.0f, 0.6f, 0.8f)));
    pose[3] = {5.0f, 2.0f, -1.0f, 1.0f};
    jelly.solver.Place(pose);
    std::vector<Mat4> bones(jelly.solver.ClusterCount());
    jelly.solver.PoseClusters(0.5f, bones);
    for (size_t v = 0; v < skin.size(); v++) {
        const Vec4 rest(mesh.vertices[v].position, 1.0f);
        Vec4 skinned(0.0f);
        for (int i = 0; i < 4; i++) skinned += bones[skin[v].bones[i]] * rest * skin[v].weights[i];
        // The body is placed rigidly, so weights that add up to one give the same point whichever
        // clusters they name.
        EXPECT_LT(glm::distance(skinned, pose * rest), 1e-3f);
    }
}

}  // namespace
}  // namespace Brennik::Engine
