#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace Brennik::Engine {

struct LatticeData;
struct MeshData;
struct SkinWeights;

/// Two areas of a lattice that may touch but are not grown together, or only around one landmark.
struct Seam {
    std::string first;
    std::string second;
    std::string joint;  // the landmark; empty when the two are apart everywhere
    float jointRadius = 0.2f;

    bool operator==(const Seam&) const = default;

    REFLECT_RECORD(first, second, joint, jointRadius)
};

/// Divides a lattice into overlapping clusters. Distances are walked through the body, never across a gap, so one leg
/// does not drag the other along.
class ClusterLayout {
public:
    /// `radius` is in lattice cells.
    ClusterLayout(const LatticeData& lattice, float radius, std::span<const Seam> seams = {});

    /// The particles of each cluster.
    const std::vector<std::vector<int>>& Clusters() const { return clusters; }
    /// Binds every vertex to its nearest clusters; hats and tails far from any particle are carried along too.
    std::vector<SkinWeights> Skin(const MeshData& mesh) const;

private:
    void Link(const LatticeData& lattice, std::span<const Seam> seams);
    void JoinIslands();
    void Cover(float radius);
    std::vector<float> DistancesFrom(int particle) const;
    int Nearest(Vec3 point) const;

    float spacing;
    std::vector<Vec3> points;
    std::vector<uint16_t> anchors;
    std::vector<std::vector<int>> neighbours;
    std::vector<std::vector<int>> clusters;
    std::vector<std::vector<float>> distances;  // from the seed of each cluster to every particle
};

}  // namespace Brennik::Engine
