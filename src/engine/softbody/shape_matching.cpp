/*
 * Pulls each cluster of particles towards its rest form, turned and moved to fit where they are
 * now. The constructor lays all members out in one array; `SetRest` measures the rest form and
 * must run before the first pass, as the cluster masses are zero until then. `Project` fits every
 * cluster, starting from the centre and rotation of the pass before, then gathers weighted
 * corrections and applies them together. `Deformation` makes a similar fit to other positions, but
 * leaves the cluster as it was.
 */
#include "engine/softbody/shape_matching.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Brennik::Engine {
namespace {

constexpr float stiffest = 0.9f;  // from about 1, a hard blow can leave a body shivering for good

/// Four floats that the compiler keeps in one register on any processor.
using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const Vec4& vector) { return Lanes{vector.x, vector.y, vector.z, vector.w}; }
void Add(Vec4& sum, Lanes lanes) {
    const Lanes total = ToLanes(sum) + lanes;
    sum = {total[0], total[1], total[2], total[3]};
}
Lanes ToLanes(Vec3 vector) { return Lanes{vector.x, vector.y, vector.z, 0.0f}; }
Vec3 ToVec3(Lanes lanes) { return {lanes[0], lanes[1], lanes[2]}; }

/// Turns `rotation` towards the rotational part of `moment`, after Müller et al., "A Robust Method to Extract the
/// Rotational Part of Deformations" (2016). Their step is replaced by Newton's where that is safe: theirs lags about
/// the long axis of a limb, which would act as a brake on every spin. `axes` is `rotation` as a matrix.
Quat TurnTowards(Quat rotation, const Mat3& axes, const Mat3& moment) {
    // With the right rotation this product is symmetric, so the differences across its diagonal
    // show the turn still missing, about the axes of the world.
    const Mat3 rest = moment * glm::transpose(axes);
    const Vec3 torque{rest[1][2] - rest[2][1], rest[2][0] - rest[0][2], rest[0][1] - rest[1][0]};
    const float trace = rest[0][0] + rest[1][1] + rest[2][2];
    const Mat3 curvature = Mat3(trace * 1.001f) - (rest + glm::transpose(rest)) * 0.5f;
    // Measured against the cube of the trace, the test does not depend on size or mass. Equal
    // spreads of 1 give a trace of 3 and a curvature near 2 on each axis: about 8 against 0.027.
    const bool nearBy = trace > 0.0f && glm::determinant(curvature) > 1e-3f * trace * trace * trace;
    Vec3 turn = nearBy ? glm::inverse(curvature) * torque : torque / (std::abs(trace) + 1e-6f);
    if (const float square = glm::dot(turn, turn); square > 1.0f) turn /= std::sqrt(square);
    // Half the turn beside a 1 is a quaternion for small angles, which falls a little short for
    // larger ones. It goes on the left, as the turn is in world axes.
    return glm::normalize(Quat(1.0f, turn * 0.5f) * rotation);
}

}  // namespace

ShapeMatching::ShapeMatching(const std::vector<std::vector<int>>& particles) {
    std::vector<int> crowding;
    std::vector<Member> all;
    for (const std::vector<int>& cluster : particles) {
        clusters.push_back({.first = static_cast<int>(all.size()), .count = static_cast<int>(cluster.size())});
        for (const int particle : cluster) {
            all.push_back({Vec3(0.0f), 1.0f, particle});
            if (particle >= std::ssize(crowding)) crowding.resize(particle + 1);
            crowding[particle]++;
        }
    }
    members = std::make_shared<const std::vector<Member>>(std::move(all));
    for (Cluster& cluster : clusters) {
        for (const Member& member : MembersOf(cluster)) {
            // A particle in three clusters gets at most a third of a pull from each, so they
            // cannot add up to more than a full one. One value for the whole cluster keeps its
            // pulls balanced, so that they leave its centre of mass alone.
            cluster.say = std::min(cluster.say, 1.0f / static_cast<float>(crowding[member.particle]));
        }
    }
    corrections.resize(crowding.size(), Vec4(0.0f));
}

std::span<const ShapeMatching::Member> ShapeMatching::MembersOf(const Cluster& cluster) const {
    return std::span(*members).subspan(cluster.first, cluster.count);
}

void ShapeMatching::SetRest(std::span<const Vec4> positions, std::span<const float> masses) {
    // Copies may still be reading the old members, so a fresh array is filled and put in place at
    // the end.
    auto fresh = std::make_shared<std::vector<Member>>(*members);
    for (Cluster& cluster : clusters) {
        cluster = {.first = cluster.first, .count = cluster.count, .say = cluster.say};
        const std::span<Member> own = std::span(*fresh).subspan(cluster.first, cluster.count);
        // Summed from one of its own particles, which keeps the digits when the body is far from the origin.
        const Vec3 anchor(positions[own.front().particle]);
        Vec3 centre(0.0f);
        for (Member& member : own) {
            member.mass = masses[member.particle];
            member.offset = Vec3(positions[member.particle]) - anchor;
            cluster.mass += member.mass;
            centre += member.offset * member.mass;
        }
        centre /= cluster.mass;
        Mat3 restMoment(0.0f);
        for (Member& member : own) {
            member.offset -= centre;
            cluster.restSpread += member.mass * SquaredLength(member.offset);
            restMoment += glm::outerProduct(member.offset * member.mass, member.offset);
        }
        // The small constant keeps the matrix invertible even when all the particles sit on one
        // spot.
        cluster.rigidity = 0.12f * (restMoment[0][0] + restMoment[1][1] + restMoment[2][2]) + 1e-6f;
        cluster.restInverse = glm::inverse(restMoment + Mat3(cluster.rigidity));
        cluster.restCentre = anchor + centre;
        cluster.centre = Vec4(cluster.restCentre, 0.0f);
    }
    members = std::move(fresh);
}

void ShapeMatching::Fit(Cluster& cluster, std::span<const Vec4> positions) const {
    const Lanes anchor = ToLanes(cluster.centre);
    Lanes sum{}, squares{}, x{}, y{}, z{};
    for (const Member& member : MembersOf(cluster)) {
        // Offsets are from the last centre, and their weighted sum tells how far it has moved. The
        // moment needs no correction for this, as the rest offsets, weighted by mass, add up to
        // zero.
        const Lanes offset = ToLanes(positions[member.particle]) - anchor;
        const Lanes weighted = offset * member.mass;
        squares += weighted * offset;
        sum += weighted;
        x += weighted * member.offset.x;
        y += weighted * member.offset.y;
        z += weighted * member.offset.z;
    }
    Add(cluster.centre, sum / cluster.mass);
    const Mat3 moment(ToVec3(x), ToVec3(y), ToVec3(z));
    cluster.rotation = TurnTowards(cluster.rotation, cluster.axes, moment);
    cluster.axes = glm::mat3_cast(cluster.rotation);

    // The squared distances between particles and goals follow from the sums above. The stiffness depends on them,
    // and would pump energy into a quiver if they were a pass old.
    const Mat3& axes = cluster.axes;
    // Moves the sum of squares to the new centre: unit masses at 1 and 3 have squares of 10 and a
    // sum of 4, and 10 - 16 / 2 leaves 2, one for each.
    const Lanes spread = squares - sum * sum / cluster.mass;
    const float overlap = glm::dot(axes[0], moment[0]) + glm::dot(axes[1], moment[1]) + glm::dot(axes[2], moment[2]);
    const float error = spread[0] + spread[1] + spread[2] + cluster.restSpread - 2.0f * overlap;
    // Rounding can take the error just below zero, where the root would be NaN.
    const float strain = std::sqrt(std::max(error, 0.0f) / cluster.mass);
    cluster.strainGrowth = strain - std::exchange(cluster.strain, strain);
}

float ShapeMatching::StiffnessOf(Cluster& cluster, const Elasticity& elasticity, float dt) const {
    // Bruising starts at `bruiseSpeed` and is full at twice that: with 1.5 and a `dt` of 0.005, a
    // growth of 0.01125 is 1.5 times the limit and gives 0.5.
    const float fresh = std::clamp(cluster.strainGrowth / (elasticity.bruiseSpeed * dt) - 1.0f, 0.0f, 1.0f);
    cluster.bruise = std::max(cluster.bruise - dt / elasticity.healingTime, fresh);
    const float slack = std::lerp(1.0f, elasticity.bruisedShare, cluster.bruise);
    const float tearing = std::max(cluster.strain / elasticity.tearStrain - 1.0f, 0.0f);
    // With stiffness 0.4, a bruise of 0.5 and a bruised share of 0.25, `slack` is 0.625 and the
    // product 0.25; a strain of 0.1 against a limit of 0.08 adds 0.25, which makes 0.5 before
    // `say`.
    return std::min(elasticity.stiffness * slack + tearing, stiffest) * cluster.say;
}

void ShapeMatching::Project(std::span<Vec4> positions, const Elasticity& elasticity, float dt) {
    for (Cluster& cluster : clusters) Fit(cluster, positions);
    for (Cluster& cluster : clusters) {
        const float stiffness = StiffnessOf(cluster, elasticity, dt);
        const Lanes x = ToLanes(cluster.axes[0]), y = ToLanes(cluster.axes[1]), z = ToLanes(cluster.axes[2]);
        const Lanes centre = ToLanes(cluster.centre);
        for (const Member& member : MembersOf(cluster)) {
            const Lanes goal = x * member.offset.x + y * member.offset.y + z * member.offset.z;
            const Lanes error = goal - (ToLanes(positions[member.particle]) - centre);
            Add(corrections[member.particle], error * stiffness);
        }
    }
    for (size_t i = 0; i < corrections.size(); i++) {
        Add(positions[i], ToLanes(corrections[i]));
        corrections[i] = Vec4(0.0f);
    }
}

Mat4 ShapeMatching::Deformation(int index, std::span<const Vec4> positions) const {
    const Cluster& cluster = clusters[index];
    Vec3 centre(0.0f);
    Mat3 moment(0.0f);
    for (const Member& member : MembersOf(cluster)) {
        const Vec3 weighted = Vec3(positions[member.particle] - cluster.centre) * member.mass;
        centre += weighted;
        moment += glm::outerProduct(weighted, member.offset);
    }
    centre = Vec3(cluster.centre) + centre / cluster.mass;
    const Mat3 turned = glm::mat3_cast(TurnTowards(cluster.rotation, cluster.axes, moment));
    // For an undeformed cluster the moment is the rotation times the rest moment, so the product
    // comes down to the plain rotation. Across a flat cluster only the rigidity remains in both
    // factors, which gives the rotation there too.
    const Mat3 linear = (moment + turned * cluster.rigidity) * cluster.restInverse;
    Mat4 result(linear);
    // This translation makes the rest centre land on the present centre.
    result[3] = Vec4(centre - linear * cluster.restCentre, 1.0f);
    return result;
}

float ShapeMatching::Strain() const {
    float largest = 0.0f;
    for (const Cluster& cluster : clusters) largest = std::max(largest, cluster.strain);
    return largest;
}

}  // namespace Brennik::Engine
