#include "engine/softbody/cluster_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>

#include "engine/render/skinned_model.h"
#include "engine/softbody/lattice_data.h"

namespace Brennik::Engine {
namespace {

constexpr float unreachable = std::numeric_limits<float>::infinity();
constexpr float neighbourCells = 1.8f;  // takes in the corners of a cell
// How far apart seeds lie, as a share of the radius. Thin parts need them closer, or a limb kinks where it should
// curve.
constexpr float seedSpacingInBulk = 0.55f;
constexpr float seedSpacingInLimbs = 0.45f;
constexpr size_t neighboursInBulk = 15;
constexpr float skinFalloffCells = 1.5f;

bool IsCut(const LatticeData& lattice, const Seam& seam, int a, int b) {
    const std::string& areaA = lattice.areaNames[lattice.areas[a]];
    const std::string& areaB = lattice.areaNames[lattice.areas[b]];
    const bool spans = (areaA == seam.first && areaB == seam.second) || (areaA == seam.second && areaB == seam.first);
    if (!spans) return false;
    const auto joint = lattice.landmarks.find(seam.joint);
    if (joint == lattice.landmarks.end()) return true;
    return glm::distance((lattice.points[a] + lattice.points[b]) * 0.5f, joint->second) > seam.jointRadius;
}

/// The four largest shares, less the fifth, so that a cluster fades out before another takes its place.
SkinWeights Strongest(const std::vector<float>& shares) {
    std::vector<int> order(shares.size());
    std::iota(order.begin(), order.end(), 0);
    const size_t ranked = std::min<size_t>(5, order.size());
    std::partial_sort(order.begin(), order.begin() + ranked, order.end(),
                      [&](int a, int b) { return shares[a] > shares[b]; });
    const float cutOff = ranked == 5 ? shares[order[4]] * 0.98f : 0.0f;

    SkinWeights result;
    float total = 0.0f;
    for (size_t i = 0; i < std::min<size_t>(4, ranked); i++) {
        result.bones[i] = static_cast<uint16_t>(order[i]);
        result.weights[i] = shares[order[i]] - cutOff;
        total += result.weights[i];
    }
    for (float& weight : result.weights) weight /= total;
    return result;
}

}  // namespace

ClusterLayout::ClusterLayout(const LatticeData& lattice, float radius, std::span<const Seam> seams)
    : spacing(lattice.spacing), points(lattice.points), anchors(lattice.anchors) {
    Link(lattice, seams);
    JoinIslands();
    Cover(std::max(radius, neighbourCells) * spacing);
}

void ClusterLayout::Link(const LatticeData& lattice, std::span<const Seam> seams) {
    neighbours.resize(points.size());
    for (int a = 0; a < std::ssize(points); a++) {
        for (int b = 0; b < a; b++) {
            if (glm::distance(points[a], points[b]) > neighbourCells * spacing) continue;
            if (std::ranges::any_of(seams, [&](const Seam& seam) { return IsCut(lattice, seam, a, b); })) continue;
            neighbours[a].push_back(b);
            neighbours[b].push_back(a);
        }
    }
}

// A particle that the sampling or a seam left on its own would drop out of the body: tie it to the nearest other.
void ClusterLayout::JoinIslands() {
    while (!points.empty()) {
        const std::vector<float> reach = DistancesFrom(0);
        float shortest = unreachable;
        int island = -1, shore = -1;
        for (int a = 0; a < std::ssize(points); a++) {
            if (reach[a] != unreachable) continue;
            for (int b = 0; b < std::ssize(points); b++) {
                const float gap = glm::distance(points[a], points[b]);
                if (reach[b] == unreachable || gap >= shortest) continue;
                shortest = gap;
                island = a;
                shore = b;
            }
        }
        if (island < 0) return;
        neighbours[island].push_back(shore);
        neighbours[shore].push_back(island);
    }
}

// Each new seed is the particle furthest from all earlier ones, which spreads them evenly and reaches every tip.
void ClusterLayout::Cover(float radius) {
    std::vector<float> toNearestSeed(points.size(), unreachable);
    while (!points.empty()) {
        const auto furthest = std::ranges::max_element(toNearestSeed);
        if (*furthest < radius) return;
        const int seed = static_cast<int>(furthest - toNearestSeed.begin());
        const std::vector<float>& toSeed = distances.emplace_back(DistancesFrom(seed));
        std::vector<int>& members = clusters.emplace_back();
        for (int i = 0; i < std::ssize(points); i++) {
            const float seedSpacing = neighbours[i].size() < neighboursInBulk ? seedSpacingInLimbs : seedSpacingInBulk;
            toNearestSeed[i] = std::min(toNearestSeed[i], toSeed[i] / seedSpacing);
            if (toSeed[i] <= radius) members.push_back(i);
        }
    }
}

std::vector<float> ClusterLayout::DistancesFrom(int particle) const {
    using Visit = std::pair<float, int>;
    std::vector<float> result(points.size(), unreachable);
    std::priority_queue<Visit, std::vector<Visit>, std::greater<>> open;
    open.emplace(result[particle] = 0.0f, particle);
    while (!open.empty()) {
        const auto [walked, at] = open.top();
        open.pop();
        if (walked > result[at]) continue;
        for (const int next : neighbours[at]) {
            // The link to an island may be long; it still counts as one step.
            const float total = walked + std::min(glm::distance(points[at], points[next]), neighbourCells * spacing);
            if (total < result[next]) open.emplace(result[next] = total, next);
        }
    }
    return result;
}

int ClusterLayout::Nearest(Vec3 point) const {
    const auto gap = [point](Vec3 other) { return glm::dot(other - point, other - point); };
    return static_cast<int>(std::ranges::min_element(points, {}, gap) - points.begin());
}

std::vector<SkinWeights> ClusterLayout::Skin(const MeshData& mesh) const {
    const auto bell = [](float distance, float width) { return std::exp(-distance * distance / (width * width)); };
    std::vector<std::vector<float>> particleShares(points.size());
    for (size_t i = 0; i < points.size(); i++) {
        for (const auto& toSeed : distances) particleShares[i].push_back(bell(toSeed[i], skinFalloffCells * spacing));
    }

    std::vector<SkinWeights> result;
    result.reserve(mesh.vertices.size());
    std::vector<float> shares;
    const bool isAnchored = anchors.size() == mesh.vertices.size();
    for (const MeshVertex& vertex : mesh.vertices) {
        // Without the baker's anchors, looking from just under the skin tells an inner arm from the flank beside it.
        const int nearest =
            isAnchored ? anchors[result.size()] : Nearest(vertex.position - vertex.normal * (spacing * 0.4f));
        const float shortest = glm::distance(vertex.position, points[nearest]);
        // Far from the body the blend widens, or a wing would crease where one particle takes over from the next.
        const float width = std::max(spacing, shortest);
        shares = particleShares[nearest];
        for (const int other : neighbours[nearest]) {
            const float gap = glm::distance(vertex.position, points[other]);
            const float pull = std::exp(2.0f * std::min(shortest * shortest - gap * gap, 0.0f) / (spacing * width));
            for (size_t c = 0; c < shares.size(); c++) shares[c] += particleShares[other][c] * pull;
        }
        result.push_back(Strongest(shares));
    }
    return result;
}

}  // namespace Brennik::Engine
