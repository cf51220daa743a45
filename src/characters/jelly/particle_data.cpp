/*
 * Sorts the points of a lattice into clusters by body region and picks the one particle that each
 * magnet holds. The regions must be filled first, because the triangles, the centre of mass and
 * the particles of hands, feet, head and torso are chosen from them.
 */
#include "characters/jelly/particle_data.h"

#include <algorithm>
#include <numeric>

#include "engine/softbody/lattice_data.h"

namespace Brennik::Tolvik {
namespace {

using enum ParticleCategory;
using Pair = std::pair<ParticleCategory, ParticleCategory>;

// A magnet without a row here, such as LeftShoulder, may take its particle from the whole body.
constexpr Pair regionOfMagnet[] = {{Head, Head},          {Torso, Torso},      {LeftHand, LeftArm},
                                   {RightHand, RightArm}, {LeftFoot, LeftLeg}, {RightFoot, RightLeg}};
constexpr Pair regionOfTriangle[] = {
    {HeadTriangle, Head},       {ChestTriangle, Torso},       {LeftLegTriangle, LeftLeg},  {RightLegTriangle, RightLeg},
    {LeftArmTriangle, LeftArm}, {RightArmTriangle, RightArm}, {DeadMeatTriangle, DeadMeat}};

std::vector<int> Nearest(const LatticeData& lattice, std::vector<int> among, Vec3 point, size_t count) {
    // The index breaks ties, so the same lattice gives the same choice. If there are fewer
    // candidates than asked for, all of them come back.
    std::ranges::sort(among, {}, [&](int i) { return std::pair(SquaredLength(lattice.points[i] - point), i); });
    among.resize(std::min(count, among.size()));
    return among;
}

Vec3 Mean(const LatticeData& lattice, const std::vector<int>& particles) {
    Vec3 sum;
    for (const int i : particles) sum += lattice.points[i];
    // The divisor is at least 1, so an empty list does not divide by zero.
    return sum / float(std::max<size_t>(particles.size(), 1));
}

}  // namespace

ParticleData ParticleData::FromLattice(const LatticeData& lattice) {
    ParticleData result;
    result.particlesInActor = int(lattice.points.size());
    std::vector<int> all(lattice.points.size());
    std::iota(all.begin(), all.end(), 0);

    // A shot is refused by a particle outside every region, so an unknown area counts as dead meat.
    for (const int i : all) {
        const auto region = ParseName<ParticleCategory>(lattice.areaNames[lattice.areas[i]]);
        result.Of(region.value_or(DeadMeat)).cluster.push_back(i);
    }
    for (const auto& [triangle, region] : regionOfTriangle) {
        const std::vector<int>& cluster = result.GetCluster(region);
        // Takes the three particles nearest to the region's mean. A region of two gives a triangle
        // of two, and an empty one an empty triangle.
        result.SetCluster(triangle, Nearest(lattice, cluster, Mean(lattice, cluster), 3));
    }
    result.SetCluster(CenterOfMass, result.GetCluster(Torso));

    for (const ParticleCategory magnet : ParticleCategoryGroups::All) {
        const auto landmark = lattice.landmarks.find(NameOf(magnet));
        // A magnet whose name is not among the landmarks gets no particle here.
        if (landmark == lattice.landmarks.end()) continue;
        const auto region = std::ranges::find(regionOfMagnet, magnet, &Pair::first);
        const auto& among = region == std::end(regionOfMagnet) ? all : result.GetCluster(region->second);
        // Nearest returns one particle here because the candidates are not empty, which front
        // needs. A magnet whose region is empty is left without a particle, even if it has a
        // landmark.
        if (!among.empty()) result.SetSingle(magnet, Nearest(lattice, among, landmark->second, 1).front());
    }
    return result;
}

}  // namespace Brennik::Tolvik
