#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace Brennik::Engine {

/// What a soft body is made of.
struct Elasticity {
    float stiffness = 0.4f;      // the share of the way to its rest shape that a particle goes in one substep
    float bruiseSpeed = 1.5f;    // a cluster knocked out of shape faster than this goes slack...
    float bruisedShare = 0.25f;  // ...down to this share of its stiffness, which is what makes a dent last...
    float healingTime = 0.35f;   // ...and firms up again within these seconds
    float tearStrain =
        0.08f;  // beyond this mean distance from its shape it stiffens sharply, so that no blow pulls the body apart

    bool operator==(const Elasticity&) const = default;

    REFLECT_RECORD(stiffness, bruiseSpeed, bruisedShare, healingTime, tearStrain)
};

/// Keeps particles in shape by pulling overlapping clusters towards a rigidly moved copy of their rest form.
/// See Müller et al., "Meshless Deformations Based on Shape Matching" (2005).
class ShapeMatching {
public:
    explicit ShapeMatching(const std::vector<std::vector<int>>& members);

    /// Takes these positions as the rest form.
    void SetRest(std::span<const Vec4> positions, std::span<const float> masses);
    /// One pass over all clusters. They all see the same positions, so their order favours no side.
    void Project(std::span<Vec4> positions, const Elasticity& elasticity, float dt);

    int ClusterCount() const { return static_cast<int>(clusters.size()); }
    /// The map that best takes a cluster's rest form to these positions, squash and stretch included.
    Mat4 Deformation(int cluster, std::span<const Vec4> positions) const;
    /// The largest mean distance of any cluster from its shape, as of the last pass.
    float Strain() const;

private:
    struct Member {
        Vec3 offset;  // from the cluster's centre of mass, at rest
        float mass;
        int particle;
    };

    struct Cluster {
        int first = 0;
        int count = 0;
        float say = 1.0f;  // one over the number of clusters that share its most crowded particle
        float mass = 0.0f;
        Vec3 restCentre{0.0f};
        float restSpread = 0.0f;  // mass times squared offset, summed
        // A thin cluster says little about its thin side; there the plain rotation fills in, with this weight.
        float rigidity = 0.0f;
        Mat3 restInverse{1.0f};  // of the rest moment with the rigidity on its diagonal
        Vec4 centre{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Mat3 axes{1.0f};  // the rotation as a matrix
        float strain = 0.0f;
        float strainGrowth = 0.0f;  // in the last pass
        float bruise = 0.0f;        // 0 is sound, 1 fully slack
    };

    std::span<const Member> MembersOf(const Cluster& cluster) const;
    void Fit(Cluster& cluster, std::span<const Vec4> positions) const;
    float StiffnessOf(Cluster& cluster, const Elasticity& elasticity, float dt) const;

    // Copies share them, as only a new rest form changes them.
    std::shared_ptr<const std::vector<Member>> members;
    std::vector<Cluster> clusters;
    std::vector<Vec4> corrections;
};

}  // namespace Brennik::Engine
